#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"

namespace tz {

// Ed25519 sizes.
inline constexpr size_t kPublicKeyBytes = 32;
inline constexpr size_t kSignatureBytes = 64;

// Files larger than this are not verified (the whole file is held in memory to verify it).
inline constexpr int64_t kMaxSignedFileBytes = int64_t{2} * 1024 * 1024 * 1024;

// Bytes written as hexadecimal digits (either case) or as base64 (standard or URL alphabet,
// padding optional); blanks and line breaks around the text are ignored. Nothing for any other
// text.
std::optional<std::vector<uint8_t>> DecodeHexOrBase64(std::string_view text);

// Checks the detached Ed25519 signature of a downloaded file before it may be run. The
// signature file holds the 64 signature bytes raw, in hexadecimal or in base64; the public key
// text is the UpdatePublicKey setting (32 bytes in hexadecimal or base64). Ok only when the
// signature verifies. Otherwise: InvalidArgument for an empty or malformed key, NotFound for a
// missing file or signature, Corrupt for a malformed signature or one that does not match
// (a changed file, another key), Unreadable or TooLarge for a file that cannot be read whole.
Status VerifyDownloadSignature(const std::string& filePath, const std::string& signaturePath,
                               std::string_view publicKeyText);

}  // namespace tz
