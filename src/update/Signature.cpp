/*
 * Checks a downloaded file against a detached Ed25519 signature before it may be run.
 * VerifyDownloadSignature decodes the public key text, reads the signature file (raw bytes or hex
 * or base64 text), reads the whole downloaded file into memory and hands all three to OpenSSL's
 * one-shot EVP verification. DecodeHexOrBase64 serves both the key and a textual signature:
 * hexadecimal is tried first and base64 takes whatever hexadecimal cannot decode. Every failure is
 * reported as a Status whose kind tells the caller why the file may not be run.
 */
#include "update/Signature.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace tz {
namespace {

namespace fs = std::filesystem;

// Signature files are tiny; anything larger is no signature.
constexpr int64_t kMaxSignatureFileBytes = 4096;

// All-blank text gives an empty view.
std::string_view TrimSpace(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// -1 marks any character that is no hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::vector<uint8_t>> DecodeHex(std::string_view text) {
    // Two digits per byte: an odd length is no hexadecimal.
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

// The standard ("+", "/") and URL ("-", "_") alphabets are both accepted, even mixed in one text.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
    // Any number of trailing "=" is dropped, so padding is optional.
    while (text.ends_with('='))
        text.remove_suffix(1);
    // An 86-character text gives 516 bits: 64 whole bytes, with the 4 bits left over dropped.
    if (text.size() % 4 == 1) return std::nullopt;  // no whole byte in the last group
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        const int value = Base64Value(c);
        if (value < 0) return std::nullopt;
        // Unsigned shifts wrap harmlessly: only the low bitCount + 8 bits are ever used, and
        // bitCount stays below 8 between characters.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<uint8_t>(bits >> bitCount));
        }
    }
    return bytes;
}

Status ReadWholeFile(const std::string& path, int64_t maxBytes, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return Status::Error(ErrorKind::NotFound, path + " does not exist");
    // The size is checked before `bytes` is resized, so an oversized file is never allocated for.
    const uintmax_t size = fs::file_size(path, error);
    if (error) return Status::Error(ErrorKind::Unreadable, path + ": " + error.message());
    if (size > static_cast<uintmax_t>(maxBytes))
        return Status::Error(ErrorKind::TooLarge, path + " is too large to verify");
    bytes.resize(size);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A short read, or a byte still there after the expected size (the file grew meanwhile),
    // counts as unreadable.
    if (!in || in.peek() != std::ifstream::traits_type::eof()) {
        bytes.clear();
        return Status::Error(ErrorKind::Unreadable, path + " could not be read whole");
    }
    return Status::Ok();
}

// The signature as stored: raw bytes, or text in hexadecimal or base64.
Status ReadSignature(const std::string& path, std::vector<uint8_t>& signature) {
    if (Status status = ReadWholeFile(path, kMaxSignatureFileBytes, signature); !status) {
        // A signature file over 4096 bytes is reported as a bad signature, not as a large file.
        return status.kind() == ErrorKind::TooLarge
                   ? Status::Error(ErrorKind::Corrupt, path + " is no signature")
                   : status;
    }
    // Exactly 64 bytes are taken as the raw signature. Text forms are longer: 128 hex digits, or
    // 86 to 88 base64 characters.
    if (signature.size() == kSignatureBytes) return Status::Ok();
    const std::string text(signature.begin(), signature.end());
    std::optional<std::vector<uint8_t>> decoded = DecodeHexOrBase64(text);
    if (!decoded || decoded->size() != kSignatureBytes)
        return Status::Error(ErrorKind::Corrupt, path + " is no Ed25519 signature");
    signature = std::move(*decoded);
    return Status::Ok();
}

// Deleters for unique_ptr, so the key and the context are freed on every return path.
struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// True when `signature` is the Ed25519 signature of `message` under `publicKey` (32 bytes).
bool Ed25519Verifies(const std::vector<uint8_t>& message, const std::vector<uint8_t>& signature,
                     const std::vector<uint8_t>& publicKey) {
    // A null key (bytes that OpenSSL rejects) makes the check below fail through the && chain.
    std::unique_ptr<EVP_PKEY, PkeyFree> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> context(EVP_MD_CTX_new());
    // Ed25519 is verified in one pass over the whole message with no separate digest, hence the
    // null digest and the single EVP_DigestVerify call.
    const bool verified =
        key && context &&
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(),
                         message.size()) == 1;
    ERR_clear_error();  // a failed check leaves entries that are no concern of later calls
    return verified;
}

}  // namespace

std::optional<std::vector<uint8_t>> DecodeHexOrBase64(std::string_view text) {
    text = TrimSpace(text);
    if (text.empty()) return std::nullopt;
    // Hexadecimal is tried only when every character is a hex digit; an odd count of them falls
    // through to base64.
    if (std::all_of(text.begin(), text.end(), [](char c) { return HexValue(c) >= 0; }))
        if (std::optional<std::vector<uint8_t>> bytes = DecodeHex(text)) return bytes;
    return DecodeBase64(text);
}

Status VerifyDownloadSignature(const std::string& filePath, const std::string& signaturePath,
                               std::string_view publicKeyText) {
    // A blank key is reported apart from a malformed one, naming the setting to fill in.
    if (TrimSpace(publicKeyText).empty()) {
        return Status::Error(ErrorKind::InvalidArgument,
                             "no public key for updates is set (UpdatePublicKey)");
    }
    const std::optional<std::vector<uint8_t>> publicKey = DecodeHexOrBase64(publicKeyText);
    if (!publicKey || publicKey->size() != kPublicKeyBytes) {
        return Status::Error(ErrorKind::InvalidArgument,
                             "UpdatePublicKey is no Ed25519 public key in hexadecimal or base64");
    }
    std::vector<uint8_t> signature;
    // The signature is read before the file, so a missing or malformed signature is reported
    // without reading up to 2 GiB.
    if (Status status = ReadSignature(signaturePath, signature); !status) return status;
    std::vector<uint8_t> content;
    if (Status status = ReadWholeFile(filePath, kMaxSignedFileBytes, content); !status)
        return status;
    if (!Ed25519Verifies(content, signature, *publicKey)) {
        return Status::Error(ErrorKind::Corrupt,
                             "the signature does not match " + filePath + " and the update key");
    }
    return Status::Ok();
}

}  // namespace tz
