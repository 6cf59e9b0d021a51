/*
 * Tests of the update feature: version comparison, reading the information page, the rules for
 * server and download addresses, reading the update settings, naming and clearing the downloaded
 * file, Ed25519 signature checks, and the labels and plans of the update window's steps. Most
 * tests walk a table of inputs and expected results, and each failure message names the failing
 * input. The signature tests share a fixture that makes a fresh OpenSSL key, a small file and its
 * signature in a temporary home before each test. Tests that compare shown text create an
 * EnglishTexts first, so the expected strings are the default English ones.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "lang/DefaultEnglish.h"
#include "lang/Texts.h"
#include "temp_home.h"
#include "update/DownloadFile.h"
#include "update/Signature.h"
#include "update/UpdateAddress.h"
#include "update/UpdatePage.h"
#include "update/UpdateSteps.h"
#include "update/Version.h"
#include "workspace/Settings.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempHome;
using testing::WriteFileBytes;

// Scope guard for the global text table. While one exists, Texts() holds the default English
// texts. On destruction the table is reset to empty, so later tests in the same process do not see
// English text left behind. Create it before any label or line function is called, and keep it
// alive until the last comparison.
class EnglishTexts {
  public:
    EnglishTexts() { LoadDefaultEnglish(); }
    ~EnglishTexts() { Texts() = {}; }
};

// ---- Version comparison ----------------------------------------------------------------------

TEST(VersionCompare, OfferedIsNewerOnlyByTheFirstDifferingPart) {
    const struct {
        const char* installed;
        const char* offered;
        bool newer;
    } cases[] = {
        {"2.0.3.9", "2.0.4.0", true},
        {"2.0.3.9", "2.0.3.9", false},
        {"2.0.3.9", "2.1", true},
        {"2.0.3.9", "2.0.3.9.1", false},  // ends with the installed version's last part
        {"2.0.3.9", "2.0.3.10", true},    // numbers, not text
        {"2.0.3.9", "2.0.3.8", false},
        {"2.0.3.9", "1.9.9.99", false},
        {"2.0.3.9", "3", true},
        {"2.0.3.9", "2.0.3", false},  // the missing part counts 0
        {"2.0.3.0", "2.0.3", false},
        {"2.0.3.9", "2.0.x.9", false},  // no number: 0
        {"2.0.3.9", "2.0.4.x", true},
        {"2.0.3.9", "2.0.3.9a", false},
        {"2.0.3.9", "2.0.3.-1", false},
        {"2.0.3.9", "", false},
        {"2.0.3.9", "02.00.03.0010", true},
        {"2.0.3.9", "2.0.3.0009", false},
        {"2.0.3.9", "2.0.3.99999999999999999999999", true},  // beyond 64 bits
        {"2.0.3.9", "2.0.3.9 ", false},
        {"2.0.x.9", "2.0.0.10", true},
        {"", "1", true},
        {"", "0", false},
    };
    // The streamed text names both versions, so a failing row is identified in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(IsNewerVersion(c.installed, c.offered), c.newer)
            << c.installed << " against " << c.offered;
}

// ---- The information page --------------------------------------------------------------------

constexpr const char* kPage =
    "<HTML><HEAD>\r\n"
    "<META NAME=\"mxProduct\" CONTENT=\"Tessarin Zudi\">\r\n"
    "<META NAME=\"mxVersion\" CONTENT=\"2.0.4.0\">\r\n"
    "<META NAME=\"mxClientSideName\" content=\"TessarinZudiSetup.exe\">\r\n"
    "<META NAME=\"mxDownload\" Content=\"http://dl.qvr.example/http://TZSetup.exe\">\r\n"
    "<META NAME=\"mxChanges\" CONTENT=\"Faster \"tiles\" now\">\r\n"
    "<META NAME=\"mxChanges2\" CONTENT=\"For 2.0.3.7\">\r\n"
    "<META NAME=\"mxChanges3\" CONTENT=\"For 2.0.3.8\">\r\n"
    "<META NAME=\"mxRunParameters\" CONTENT=\"/SILENT /DIR=x\">\r\n"
    "<META NAME=\"mxRedirection\" CONTENT=\"https://mirror.qvr.example/u.htm\">\r\n"
    "<META NAME=\"mxAuthor\" CONTENT=\"QVR\">\r\n"
    "<META NAME=\"mxEmail\" CONTENT=\"info@qvr.example\">\r\n"
    "</HEAD><BODY></BODY></HTML>\r\n";

TEST(UpdatePage, ReadsEveryTag) {
    const UpdateInfo info = ParseUpdatePage(kPage);
    EXPECT_EQ(info.Product, "Tessarin Zudi");
    EXPECT_EQ(info.Version, "2.0.4.0");
    EXPECT_EQ(info.ClientSideName, "TessarinZudiSetup.exe");  // CONTENT= in small letters
    EXPECT_EQ(info.Download, "https://dl.qvr.example/https://TZSetup.exe");  // every http://
    EXPECT_EQ(info.Changes, "Faster ");  // cut before the double quote
    EXPECT_EQ(info.Changes2, "For 2.0.3.7");
    EXPECT_EQ(info.Changes3, "For 2.0.3.8");
    EXPECT_EQ(info.RunParameters, "/SILENT /DIR=x");
    EXPECT_EQ(info.Redirection, "https://mirror.qvr.example/u.htm");
    EXPECT_EQ(info.Author, "QVR");
    EXPECT_EQ(info.Email, "info@qvr.example");
    EXPECT_TRUE(UpdateInfoReceived(info));
    EXPECT_TRUE(UpdateOffered(info, kInstalledVersion));
}

TEST(UpdatePage, LineRules) {
    // The a254 and a255 values probe the length limit on a value from both sides. umlauts254 is
    // 254 repetitions of a two-byte sequence, 508 bytes in all, and it is still kept, so the limit
    // in those rows is not a byte count.
    const std::string a254(254, 'a');
    const std::string a255(255, 'a');
    std::string umlauts254;
    for (int i = 0; i < 254; ++i)
        umlauts254 += "\xC3\xA4";
    // Each row is a whole page and the Product value expected after parsing it. In the multi-line
    // rows a later line overwrites an earlier value, whether the lines are split by \n or by \r
    // alone. A later line without CONTENT= leaves the earlier value in place.
    const struct {
        std::string page;
        std::string product;  // what mxProduct reads afterwards
    } cases[] = {
        {"<META NAME=\"mxProduct\" CONTENT=\"A\">", "A"},
        {"<meta name=\"mxProduct\" CONTENT=\"A\">", ""},  // META NAME in small letters
        {"<Meta Name=\"mxProduct\" CONTENT=\"A\">", ""},
        {"<META NAME=\"mxproduct\" CONTENT=\"A\">", ""},  // tag names compare exactly
        {"<META NAME=\"MXPRODUCT\" CONTENT=\"A\">", ""},
        {"<META NAME=mxProduct CONTENT=\"A\">", ""},  // 11 characters on: "xProduct ..."
        {"<META NAME=\"mxProduct\" cOnTeNt=\"A\">", "A"},
        {"<META NAME=\"mxProduct\">", ""},             // no CONTENT=
        {"<META NAME=\"mxProduct\" CONTENT=\"A", ""},  // no closing quote
        {"<META NAME=\"mxProduct\" CONTENT=\"\">", ""},
        {"<META NAME=\"mxProduct\" CONTENT=\"" + a254 + "\">", a254},  // quote is the 255th
        {"<META NAME=\"mxProduct\" CONTENT=\"" + a255 + "\">", ""},    // quote is the 256th
        {"<META NAME=\"mxProduct\" CONTENT=\"" + umlauts254 + "\">", umlauts254},  // characters
        {"<META NAME=\"mxProduct\" CONTENT=\"A\">\n<META NAME=\"mxProduct\" CONTENT=\"B\">", "B"},
        {"<META NAME=\"mxProduct\" CONTENT=\"A\">\r<META NAME=\"mxProduct\" CONTENT=\"C\">", "C"},
        {"<META NAME=\"mxProduct\" CONTENT=\"A\">\n<META NAME=\"mxProduct\">", "A"},
        // One value a line: the first name and the first CONTENT=.
        {"<META NAME=\"mxProduct\" CONTENT=\"A\"><META NAME=\"mxVersion\" CONTENT=\"2\">", "A"},
        {"<META NAME=\"mxVersion\" CONTENT=\"2\"><META NAME=\"mxProduct\" CONTENT=\"A\">", ""},
        {"", ""},
    };
    // Only Product is compared, because every row is built around the mxProduct tag.
    for (const auto& c : cases)
        EXPECT_EQ(ParseUpdatePage(c.page).Product, c.product) << c.page;
}

TEST(UpdatePage, DownloadAddressBecomesHttps) {
    const struct {
        const char* content;
        const char* download;
    } cases[] = {
        {"http://a.example/s.exe", "https://a.example/s.exe"},
        {"https://a.example/s.exe", "https://a.example/s.exe"},
        {"http://a/http://b", "https://a/https://b"},
        {"HTTP://a.example/s.exe", "HTTP://a.example/s.exe"},  // the rewrite is exact
    };
    for (const auto& c : cases) {
        // The page has no line break, so it is read as one META line.
        const std::string page =
            std::string("<META NAME=\"mxDownload\" CONTENT=\"") + c.content + "\">";
        EXPECT_EQ(ParseUpdatePage(page).Download, c.download) << c.content;
    }
}

// UpdateOffered must agree with UpdateInfoReceived in every row. With version "9" the first part,
// 9, beats the installed 2, so a received page is also offered here.
TEST(UpdatePage, ReceivedOnlyWithProductAndVersion) {
    const struct {
        const char* page;
        bool received;
    } cases[] = {
        {"<META NAME=\"mxProduct\" CONTENT=\"P\">\n<META NAME=\"mxVersion\" CONTENT=\"9\">", true},
        {"<META NAME=\"mxProduct\" CONTENT=\"P\">", false},
        {"<META NAME=\"mxVersion\" CONTENT=\"9\">", false},
        {"<html>404 Not Found</html>", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const UpdateInfo info = ParseUpdatePage(c.page);
        EXPECT_EQ(UpdateInfoReceived(info), c.received) << c.page;
        EXPECT_EQ(UpdateOffered(info, kInstalledVersion), c.received) << c.page;
    }
}

TEST(UpdatePage, ChangesTextForTheInstalledVersion) {
    const UpdateInfo info = ParseUpdatePage(kPage);
    EXPECT_EQ(ChangesTextFor(info, "2.0.3.8"), "For 2.0.3.8");
    EXPECT_EQ(ChangesTextFor(info, "2.0.3.7"), "For 2.0.3.7");
    EXPECT_EQ(ChangesTextFor(info, "2.0.3.9"), "Faster ");
    EXPECT_EQ(ChangesTextFor(info, "2.0.3.80"), "Faster ");
}

// ---- Addresses and settings ------------------------------------------------------------------

TEST(UpdateAddress, SiteAddressFromTheSetting) {
    const struct {
        const char* server;
        const char* site;
    } cases[] = {
        {"https://www.qvr.example", "https://www.qvr.example"},
        {"  https://www.qvr.example//  ", "https://www.qvr.example"},
        {"www.qvr.example", "https://www.qvr.example"},
        {"http://www.qvr.example", "https://www.qvr.example"},
        {"HTTP://www.qvr.example/base", "https://www.qvr.example/base"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},  // this machine may stay plain
        {"http://localhost:9/", "http://localhost:9"},
        {"http://[::1]:9", "http://[::1]:9"},
        {"", ""},  // update check off
        {"   ", ""},
        {"ftp://www.qvr.example", ""},
        {"file:///etc", ""},
        {"https://www.qvr example", ""},
        {"https://", ""},
    };
    // The failure message shows the raw setting, blanks included.
    for (const auto& c : cases)
        EXPECT_EQ(SiteAddress(c.server), c.site) << c.server;
}

// The page addresses are fixed paths appended to the site address from SiteAddress. A trailing
// slash on the server does not double the slash, and a server that SiteAddress rejects gives an
// empty page address. The signature address is the download address with ".sig" appended.
TEST(UpdateAddress, PagesOnTheServer) {
    EXPECT_EQ(UpdatePageAddress(kDefaultUpdateServer),
              "https://www.qvr.example/Updates/TessarinZudiUpdate64.htm");
    EXPECT_EQ(ProductPageAddress(kDefaultUpdateServer),
              "https://www.qvr.example/TessarinZudi/index.htm");
    EXPECT_EQ(UpdatePageAddress("http://127.0.0.1:5000/"),
              "http://127.0.0.1:5000/Updates/TessarinZudiUpdate64.htm");
    EXPECT_EQ(UpdatePageAddress(""), "");
    EXPECT_EQ(ProductPageAddress("gopher://x"), "");
    EXPECT_EQ(SignatureAddress("https://a.example/s.exe"), "https://a.example/s.exe.sig");
}

// https is allowed for any host, while plain http is allowed only when the host is this machine.
// The host is what follows any user part ending in "@". That is why a loopback-looking text before
// the "@", or before a longer name, does not count as this machine. Addresses with no host, a
// blank or a control byte are refused.
TEST(UpdateAddress, OnlyHttpsOrThisMachine) {
    const struct {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://h.example/x", true},
        {"HTTPS://h.example", true},
        {"http://h.example/x", false},
        {"http://127.0.0.1/x", true},
        {"http://127.1.2.3:80/x", true},
        {"http://localhost/x", true},
        {"http://[::1]/x", true},
        {"http://127.0.0.1.evil.example/", false},
        {"http://localhost.evil.example/", false},
        {"http://127.0.0.1@evil.example/", false},  // the host is after the @
        {"http://evil.example@127.0.0.1/", true},
        {"file:///etc/passwd", false},
        {"ftp://h.example/x", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///x", false},
        {"https://h.example/a b", false},
        {"https://h.example/\x01", false},
        {"", false},
    };
    // The address is streamed with the failure, so the refused or allowed input is visible.
    for (const auto& c : cases)
        EXPECT_EQ(IsAllowedUpdateAddress(c.address), c.allowed) << c.address;
}

// The user part, port, path, query and fragment are all stripped, and brackets stay on an IPv6
// host. An unclosed bracket, or an address without a scheme, yields an empty host.
TEST(UpdateAddress, HostOfAnAddress) {
    const struct {
        const char* address;
        const char* host;
    } cases[] = {
        {"https://www.qvr.example", "www.qvr.example"},
        {"https://user:pw@www.qvr.example:443/x?y#z", "www.qvr.example"},
        {"http://[::1]:8080/x", "[::1]"},
        {"http://[::1", ""},
        {"www.qvr.example", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressHost(c.address), c.host) << c.address;
}

// Three states of the settings file are read in turn: none at all, stored values, and an empty
// server entry. Without a file the server is the default and no public key is set. The entries are
// UpdateServer and UpdatePublicKey in the [Settings] section. An empty UpdateServer stays empty
// instead of falling back to the default.
TEST(UpdateSettings, DefaultsAndStoredValues) {
    TempHome home;
    Workspace work;
    work.DataFolder = home.Root() + "/data";
    fs::create_directories(work.DataFolder);

    UpdateSettings settings = ReadUpdateSettings(work);  // no settings file yet
    EXPECT_EQ(settings.Server, "https://www.qvr.example");
    EXPECT_EQ(settings.PublicKey, "");

    WriteFileBytes(work.SettingsFile(),
                   "[Settings]\nLanguage=English\nUpdateServer=http://127.0.0.1:8000\n"
                   "UpdatePublicKey=00ff\n");
    settings = ReadUpdateSettings(work);
    EXPECT_EQ(settings.Server, "http://127.0.0.1:8000");
    EXPECT_EQ(settings.PublicKey, "00ff");

    WriteFileBytes(work.SettingsFile(), "[Settings]\nUpdateServer=\n");
    EXPECT_EQ(UpdatePageAddress(ReadUpdateSettings(work).Server), "") << "an empty server is off";
}

// ---- The downloaded file ---------------------------------------------------------------------

TEST(DownloadFile, OnlyAPlainFileNameIsTakenFromThePage) {
    const struct {
        std::string page;
        std::string name;
    } cases[] = {
        {"TessarinZudiSetup.exe", "TessarinZudiSetup.exe"},
        {"Tessarin Zudi Setup 2.0.exe", "Tessarin Zudi Setup 2.0.exe"},
        {"Einrichtung-\xC3\xA4.exe", "Einrichtung-\xC3\xA4.exe"},
        {"../../.bashrc", "bashrc"},
        {"..\\..\\Windows\\evil.exe", "evil.exe"},
        {"/etc/passwd", "passwd"},
        {"C:evil.exe", "Cevil.exe"},
        {"setup.exe.", "setup.exe"},
        {" setup.exe ", "setup.exe"},
        {"...exe", "exe"},
        {". .profile", "profile"},
        {"a\x01"
         "b\x7F.exe",
         "ab.exe"},
        {"s*e?t<u>p|\".exe", "setup.exe"},
        {"folder/", ""},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"   ", ""},
        {"/", ""},
        {"NUL.exe", ""},
        {"con", ""},
        {"Lpt1.txt", ""},
        {"console.exe", "console.exe"},
        {std::string(255, 'a'), std::string(255, 'a')},
        {std::string(256, 'a'), ""},
    };
    // The quotes around the input make leading and trailing blanks visible in a failure message.
    for (const auto& c : cases)
        EXPECT_EQ(PlainDownloadFileName(c.page), c.name) << '"' << c.page << '"';
}

// The desktop folder is not created at first, so the file goes to the temporary folder. Once the
// desktop exists, the plain name is joined to it. A name that reduces to nothing is refused with
// InvalidArgument, and the output path is cleared.
TEST(DownloadFile, PathOnTheDesktopOrInTheTemporaryFolder) {
    TempHome home;
    const std::string desktop = home.Root() + "/Desktop";
    const std::string temporary = home.Root() + "/tmp";
    fs::create_directories(temporary);
    // TMPDIR points at a folder inside the temporary home, so the fall-back lands in a known,
    // existing place.
    home.Set("TMPDIR", temporary);

    std::string path;
    ASSERT_TRUE(DownloadPathFor(desktop, "Setup.exe", path));
    EXPECT_EQ(fs::path(path), fs::path(temporary) / "Setup.exe") << "no desktop yet";

    fs::create_directories(desktop);
    ASSERT_TRUE(DownloadPathFor(desktop, "../../Setup.exe", path));
    EXPECT_EQ(path, desktop + "/Setup.exe");
    EXPECT_EQ(SignaturePathFor(path), desktop + "/Setup.exe.sig");

    const Status refused = DownloadPathFor(desktop, "../..", path);
    EXPECT_EQ(refused.kind(), ErrorKind::InvalidArgument);
    EXPECT_EQ(path, "");
}

// The earlier file and its .sig are deleted, and files with other names are left alone. Calling it
// again with nothing left to delete still succeeds. When the path is a folder, the call is refused
// and the folder stays.
TEST(DownloadFile, AnEarlierDownloadIsDeletedBeforeDownloadingAgain) {
    TempHome home;
    const std::string path = home.Root() + "/Setup.exe";
    WriteFileBytes(path, "partly downl");
    WriteFileBytes(SignaturePathFor(path), "old signature");
    WriteFileBytes(home.Root() + "/Other.exe", "not ours");

    EXPECT_TRUE(RemoveEarlierDownload(path));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(SignaturePathFor(path)));
    EXPECT_TRUE(fs::exists(home.Root() + "/Other.exe"));
    EXPECT_TRUE(RemoveEarlierDownload(path)) << "nothing to delete is fine";

    fs::create_directories(path + "/inside");
    EXPECT_EQ(RemoveEarlierDownload(path).kind(), ErrorKind::InvalidArgument);
    EXPECT_TRUE(fs::exists(path + "/inside")) << "a folder is never deleted";
}

// The parameters are split at blanks and tabs into separate arguments, with no quoting and no
// shell expansion. Blank input gives an empty list.
TEST(DownloadFile, RunParametersAreAnArgumentList) {
    const struct {
        const char* parameters;
        std::vector<std::string> arguments;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"/SILENT", {"/SILENT"}},
        {"  /SILENT \t /DIR=x  ", {"/SILENT", "/DIR=x"}},
        {"a;rm -rf ~", {"a;rm", "-rf", "~"}},  // no shell: ";" and "~" stay literal
        {"$(reboot) `id` >out", {"$(reboot)", "`id`", ">out"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunArguments(c.parameters), c.arguments) << c.parameters;
}

TEST(DownloadFile, FileNamePart) {
    EXPECT_EQ(FileNamePart("/home/u/Desktop/Setup.exe"), "Setup.exe");
    EXPECT_EQ(FileNamePart("C:\\Users\\u\\Setup.exe"), "Setup.exe");
    EXPECT_EQ(FileNamePart("Setup.exe"), "Setup.exe");
    EXPECT_EQ(FileNamePart("/tmp/"), "");
}

// ---- Signatures ------------------------------------------------------------------------------

struct PkeyFree {
    // Deleter for Pkey, so each generated OpenSSL key is freed when its owner goes out of scope.
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Makes a new Ed25519 key. If any step fails, key stays nullptr and the returned Pkey is empty,
// which the callers check. The context is freed on every path.
Pkey GenerateKey() {
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (context && EVP_PKEY_keygen_init(context) == 1) EVP_PKEY_keygen(context, &key);
    EVP_PKEY_CTX_free(context);
    return Pkey(key);
}

// Lower-case hex, high nibble first, two digits per byte: 0xA5 becomes "a5".
std::string Hex(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

std::string Base64(const std::vector<uint8_t>& bytes) {
    // EVP_EncodeBlock writes 4 characters for each started group of 3 bytes, plus a terminating
    // NUL. For 2 bytes that is 4*((2+2)/3)+1 = 5. The string is then cut to the returned length,
    // which drops the NUL and keeps any '=' padding.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(length);
    return text;
}

// The buffer starts at the expected Ed25519 size. EVP_PKEY_get_raw_public_key sets length to the
// bytes it wrote, and the vector is cut to that.
std::vector<uint8_t> PublicKeyBytes(EVP_PKEY* key) {
    std::vector<uint8_t> bytes(kPublicKeyBytes);
    size_t length = bytes.size();
    EVP_PKEY_get_raw_public_key(key, bytes.data(), &length);
    bytes.resize(length);
    return bytes;
}

// Ed25519 is signed in one shot with no digest, hence the null digest type and the single
// EVP_DigestSign call. On any failure the length is set to 0, so an empty vector comes back, and
// SetUp's size check catches it.
std::vector<uint8_t> Sign(EVP_PKEY* key, const std::string& message) {
    std::vector<uint8_t> signature(kSignatureBytes);
    size_t length = signature.size();
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key) != 1 ||
        EVP_DigestSign(context, signature.data(), &length,
                       reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1) {
        length = 0;
    }
    EVP_MD_CTX_free(context);
    signature.resize(length);
    return signature;
}

// Before each test: a key is made, the file and signature paths are chosen, the content is written
// and signed, and the public key is kept as hex. The signature file itself is written only by the
// tests that need one, so "no signature" can also be tested. The ASSERTs in SetUp stop the test
// when key generation or signing fails.
class SignatureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        key_ = GenerateKey();
        ASSERT_TRUE(key_);
        file_ = home_.Root() + "/Setup.exe";
        // The signature path comes from SignaturePathFor, the same place the download code uses
        // next to the file.
        signatureFile_ = SignaturePathFor(file_);
        WriteFileBytes(file_, kContent);
        signature_ = Sign(key_.get(), kContent);
        ASSERT_EQ(signature_.size(), kSignatureBytes);
        publicKeyHex_ = Hex(PublicKeyBytes(key_.get()));
        ASSERT_EQ(publicKeyHex_.size(), 2 * kPublicKeyBytes);
    }

    // Writes the signature as raw bytes. The tests that need hex or base64 write the file text
    // themselves.
    void WriteSignature(const std::vector<uint8_t>& signature) {
        WriteFileBytes(signatureFile_, std::string(signature.begin(), signature.end()));
    }

    Status Verify(const std::string& key) {
        return VerifyDownloadSignature(file_, signatureFile_, key);
    }

    // The content includes control bytes, and the signature covers these exact bytes.
    static constexpr const char* kContent = "MZ a small setup program\n\x01\x02\x03";
    TempHome home_;
    Pkey key_;
    std::string file_;
    std::string signatureFile_;
    std::vector<uint8_t> signature_;
    std::string publicKeyHex_;
};

// A good signature must verify with the key given as hex, as base64 or with blanks around it. It
// must also verify when the signature file holds hex with a trailing newline, or base64.
TEST_F(SignatureTest, AGoodSignatureVerifies) {
    WriteSignature(signature_);
    EXPECT_TRUE(Verify(publicKeyHex_)) << Verify(publicKeyHex_).message();
    EXPECT_TRUE(Verify(Base64(PublicKeyBytes(key_.get())))) << "key in base64";
    EXPECT_TRUE(Verify(" " + publicKeyHex_ + "\n")) << "blanks around the key";

    // Hex(signature_) is 128 digits for the 64-byte signature. The trailing newline must be
    // tolerated.
    WriteFileBytes(signatureFile_, Hex(signature_) + "\n");
    EXPECT_TRUE(Verify(publicKeyHex_)) << "signature in hexadecimal";
    WriteFileBytes(signatureFile_, Base64(signature_));
    EXPECT_TRUE(Verify(publicKeyHex_)) << "signature in base64";
}

// Flipping one bit of byte 10 keeps the signature well formed, so the result is Corrupt rather
// than a format refusal.
TEST_F(SignatureTest, ABadSignatureDoesNot) {
    std::vector<uint8_t> bad = signature_;
    bad[10] ^= 0x01;
    WriteSignature(bad);
    EXPECT_EQ(Verify(publicKeyHex_).kind(), ErrorKind::Corrupt);
}

// One appended byte is enough to fail the check against the unchanged signature.
TEST_F(SignatureTest, AChangedFileDoesNot) {
    WriteSignature(signature_);
    WriteFileBytes(file_, std::string(kContent) + "!");
    EXPECT_EQ(Verify(publicKeyHex_).kind(), ErrorKind::Corrupt);
}

// A well-formed key of the wrong pair gives Corrupt, not InvalidArgument; InvalidArgument is kept
// for keys that cannot be used at all.
TEST_F(SignatureTest, AnotherKeyDoesNot) {
    WriteSignature(signature_);
    const Pkey other = GenerateKey();
    ASSERT_TRUE(other);
    EXPECT_EQ(Verify(Hex(PublicKeyBytes(other.get()))).kind(), ErrorKind::Corrupt);
}

// The first call runs before any signature file is written. The second has a signature but no
// file. Both report NotFound.
TEST_F(SignatureTest, AMissingSignatureOrFileDoesNot) {
    EXPECT_EQ(Verify(publicKeyHex_).kind(), ErrorKind::NotFound);
    WriteSignature(signature_);
    fs::remove(file_);
    EXPECT_EQ(Verify(publicKeyHex_).kind(), ErrorKind::NotFound);
}

// Each content has the wrong length once read as raw, hex or base64. Dropping two hex digits
// leaves 126 digits, which is 63 bytes. 10000 'A's would decode as base64 to 7500 bytes.
TEST_F(SignatureTest, AMalformedSignatureDoesNot) {
    const struct {
        std::string content;
        const char* what;
    } cases[] = {
        {"", "empty"},
        {"0123456789", "too short"},
        {std::string(65, 'x'), "65 bytes"},
        {Hex(signature_).substr(2), "63 bytes in hexadecimal"},
        {std::string(10000, 'A'), "far too long"},
    };
    for (const auto& c : cases) {
        WriteFileBytes(signatureFile_, c.content);
        EXPECT_EQ(Verify(publicKeyHex_).kind(), ErrorKind::Corrupt) << c.what;
    }
}

TEST_F(SignatureTest, WithoutAUsableKeyNothingVerifies) {
    WriteSignature(signature_);
    const struct {
        std::string key;
        const char* what;
    } cases[] = {
        {"", "empty setting"},
        {" \t", "blank setting"},
        {publicKeyHex_.substr(2), "31 bytes"},
        {publicKeyHex_ + "00", "33 bytes"},
        {"not a key at all!", "not hexadecimal or base64"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Verify(c.key).kind(), ErrorKind::InvalidArgument) << c.what;
    EXPECT_EQ(Verify(kDefaultUpdatePublicKey).kind(), ErrorKind::InvalidArgument)
        << "the default never lets a download run";
}

// Blanks and line ends around the text are trimmed. "00ff" decodes as hex even though it is also
// valid base64, so hex is tried first. Base64 padding is optional and the URL alphabet is
// accepted: "+/8=" and "-_8" both give 0xFB 0xFF. A single "a", a "$" or an empty text gives
// nullopt.
TEST(KeyText, HexadecimalOrBase64) {
    const struct {
        const char* text;
        std::optional<std::vector<uint8_t>> bytes;
    } cases[] = {
        {"00ff", std::vector<uint8_t>{0x00, 0xFF}},
        {"00FF", std::vector<uint8_t>{0x00, 0xFF}},
        {" 00ff\r\n", std::vector<uint8_t>{0x00, 0xFF}},
        {"AAECAw==", std::vector<uint8_t>{0, 1, 2, 3}},
        {"AAECAw", std::vector<uint8_t>{0, 1, 2, 3}},
        {"+/8=", std::vector<uint8_t>{0xFB, 0xFF}},
        {"-_8", std::vector<uint8_t>{0xFB, 0xFF}},  // URL alphabet
        {"a", std::nullopt},
        {"ab$", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeHexOrBase64(c.text), c.bytes) << c.text;
}

// ---- Window steps ----------------------------------------------------------------------------

TEST(UpdateSteps, LabelsAfterThePageWasRead) {
    EnglishTexts english;
    UpdateInfo info = ParseUpdatePage(kPage);
    // The "../" prefix shows that the label shows only the plain file name.
    info.ClientSideName = "../TessarinZudiSetup.exe";
    UpdateInfoLabels labels = AfterGetInfoLabels(info, "2.0.3.8");
    EXPECT_EQ(labels.Lines.Status, "Your version is up to date.");
    EXPECT_EQ(labels.Lines.Instruction, "No need to download.");
    EXPECT_EQ(labels.Product, "Tessarin Zudi");
    EXPECT_EQ(labels.FileName, "TessarinZudiSetup.exe");
    EXPECT_EQ(labels.Installed, "2.0.3.8");
    EXPECT_EQ(labels.Offered, "2.0.4.0");
    EXPECT_EQ(labels.Changes, "For 2.0.3.8");

    // Not received: only the installed version shows, and the lines say that the check failed
    // and why, never that the version is up to date.
    info.Version.clear();
    const struct {
        const char* failure;
        std::string reason;
    } cases[] = {
        {"Host www.qvr.example not found", "Host www.qvr.example not found"},
        {"", MessageText(Message::UpdatePageHasNoVersion)},
    };
    for (const auto& c : cases) {
        labels = AfterGetInfoLabels(info, kInstalledVersion, c.failure);
        EXPECT_EQ(labels.Lines.Status, MessageText(Message::UpdateCheckFailed)) << c.failure;
        EXPECT_EQ(labels.Lines.Instruction, c.reason);
        EXPECT_EQ(labels.Product, "");
        EXPECT_EQ(labels.FileName, "");
        EXPECT_EQ(labels.Offered, "");
        EXPECT_EQ(labels.Changes, "");
        EXPECT_EQ(labels.Installed, "2.0.3.9");
    }
}

// Each row holds a step's lines and the expected status and instruction. BeforeDownloadLines shows
// only the file name part of the full path.
TEST(UpdateSteps, LinesOfEachStep) {
    EnglishTexts english;
    const struct {
        UpdateLines lines;
        const char* status;
        const char* instruction;
    } cases[] = {
        {CheckingLines(), "", "Checking the web for a new version"},
        {UpdateAvailableLines(), "There is a new version available.",
         "We recommend to download the upgrade."},
        {BeforeDownloadLines("/home/u/Desktop/Setup.exe"), "", "Downloading file: Setup.exe"},
        {CancelledLines(), "", "Download stopped"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.lines.Status, c.status) << c.instruction;
        EXPECT_EQ(c.lines.Instruction, c.instruction);
    }
}

// A stale file and .sig are placed on the desktop first, to check that a successful preparation
// deletes both. The "..\\" in the page's name is reduced to the plain name.
TEST(UpdateSteps, PrepareDownloadChecksAddressAndNameAndClearsTheWay) {
    TempHome home;
    const std::string desktop = home.Root() + "/Desktop";
    fs::create_directories(desktop);
    WriteFileBytes(desktop + "/TZSetup.exe", "partly");
    WriteFileBytes(desktop + "/TZSetup.exe.sig", "stale");

    UpdateInfo info;
    info.Download = "https://dl.qvr.example/TZSetup.exe";
    info.ClientSideName = "..\\TZSetup.exe";
    std::string path;
    ASSERT_TRUE(PrepareDownload(info, desktop, path));
    EXPECT_EQ(path, desktop + "/TZSetup.exe");
    EXPECT_FALSE(fs::exists(path)) << "the partly downloaded file is deleted first";
    EXPECT_FALSE(fs::exists(path + ".sig"));

    // The refused rows cover an upper-case HTTP scheme, a file address, an empty address, and a
    // name that reduces to nothing. Each one must leave the path empty and delete nothing.
    const struct {
        const char* download;
        const char* name;
    } refused[] = {
        {"HTTP://dl.qvr.example/TZSetup.exe", "TZSetup.exe"},  // left plain by the page rewrite
        {"file:///etc/passwd", "TZSetup.exe"},
        {"", "TZSetup.exe"},
        {"https://dl.qvr.example/TZSetup.exe", "../"},
    };
    for (const auto& c : refused) {
        // The file is rewritten before every row, so each "kept" check is independent of the rows
        // before it.
        WriteFileBytes(desktop + "/TZSetup.exe", "kept");
        info.Download = c.download;
        info.ClientSideName = c.name;
        EXPECT_EQ(PrepareDownload(info, desktop, path).kind(), ErrorKind::InvalidArgument)
            << c.download << " " << c.name;
        EXPECT_EQ(path, "");
        EXPECT_EQ(ReadFileBytes(desktop + "/TZSetup.exe"), "kept") << "nothing is deleted";
    }
}

// The maximum is the total and the value is the downloaded count, clamped to 0..total. A total of
// 0 or less gives 0/0. Totals beyond int are scaled down: the expected 3e9 to 1.5e9 and 2^40 to
// 2^30 match halving both numbers until the total fits in an int.
TEST(UpdateSteps, ProgressBarStaysInItsRange) {
    const struct {
        int64_t total, downloaded;
        int maximum, value;
    } cases[] = {
        {100, 50, 100, 50},
        {100, 0, 100, 0},
        {100, 150, 100, 100},
        {100, -5, 100, 0},
        {0, 10, 0, 0},  // unknown total
        {-1, 10, 0, 0},
        {3'000'000'000, 1'500'000'000, 1'500'000'000, 750'000'000},
        {int64_t{1} << 40, int64_t{1} << 39, 1 << 30, 1 << 29},
    };
    for (const auto& c : cases) {
        const ProgressBarValues bar = DownloadProgress(c.total, c.downloaded);
        EXPECT_EQ(bar.Maximum, c.maximum) << c.total << " " << c.downloaded;
        EXPECT_EQ(bar.Value, c.value) << c.total << " " << c.downloaded;
    }
}

// Each row is a FinishedDownload (received bytes, complete, verification result), the chosen and
// checked flags, and the expected action, lines and button text. Zero bytes gives None whatever
// else holds, and an incomplete download gives Stopped. A complete, verified download runs and
// exits only when both flags are set. Every other complete case offers the install. An unverified
// download also gets kUnverifiedDownloadText as its status, even with both flags set.
TEST(UpdateSteps, AfterDownload) {
    EnglishTexts english;
    const Status verified = Status::Ok();
    const Status unverified = Status::Error(ErrorKind::InvalidArgument, "no key");
    using Action = AfterDownloadAction;
    const struct {
        FinishedDownload download;
        bool chosen, checked;
        Action action;
        const char* status;
        const char* instruction;
        std::optional<TextId> downBtn;
    } cases[] = {
        {{0, false, verified}, true, true, Action::None, "", "", std::nullopt},
        {{0, true, verified}, true, true, Action::None, "", "", std::nullopt},
        {{500, false, verified}, true, true, Action::Stopped, "", "Download stopped", std::nullopt},
        {{500, true, verified},
         true,
         true,
         Action::RunAndExit,
         "",
         "Download completed.",
         TextId::Download},
        {{500, true, verified},
         true,
         false,
         Action::OfferInstall,
         "",
         "Download completed.",
         TextId::InstallUpdate},
        {{500, true, verified},
         false,
         true,
         Action::OfferInstall,
         "",
         "Download completed.",
         TextId::InstallUpdate},
        {{500, true, verified},
         false,
         false,
         Action::OfferInstall,
         "",
         "Download completed.",
         TextId::InstallUpdate},
        {{500, true, unverified},
         true,
         true,
         Action::OfferInstall,
         kUnverifiedDownloadText,
         "Download completed.",
         TextId::InstallUpdate},
        {{500, true, unverified},
         false,
         false,
         Action::OfferInstall,
         kUnverifiedDownloadText,
         "Download completed.",
         TextId::InstallUpdate},
    };
    for (const auto& c : cases) {
        const AfterDownloadPlan plan = PlanAfterDownload(c.download, c.chosen, c.checked);
        // The rows differ only in these inputs, so all of them are spelled out in the failure
        // text.
        const std::string what = std::to_string(c.download.ReceivedBytes) + " bytes, complete " +
                                 std::to_string(c.download.Complete) + ", verified " +
                                 std::to_string(c.download.Verification.ok()) + ", chosen " +
                                 std::to_string(c.chosen) + ", checked " +
                                 std::to_string(c.checked);
        EXPECT_EQ(plan.Action, c.action) << what;
        EXPECT_EQ(plan.Lines.Status, c.status) << what;
        EXPECT_EQ(plan.Lines.Instruction, c.instruction) << what;
        EXPECT_EQ(plan.DownBtnText, c.downBtn) << what;
    }
}

}  // namespace
}  // namespace tz
