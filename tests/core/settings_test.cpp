/*
 * Tests the INI document type, the settings file kept on disk, and the workspace logic built on
 * top of it. The IniFile cases pin down several rules: how integers and booleans are parsed, how
 * names are matched without case and the first occurrence wins, and how a write changes only the
 * line it concerns and refuses names or values that would break the file. The disk tests use a
 * temporary home and call WriteSetting, EditIniFile, ReadPreferences, UpdatePreferences,
 * UpdateUsageLimits and MaxBitmapSize. They show that writes happen only after the workspace is
 * Created or Activated and outside project loads, and that damaged, huge or unreadable files are
 * never replaced. The visual-style tests feed in a recording activator to check the style applied
 * at startup, the fallback to Diamond, and the logging when a change fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "lang/Texts.h"
#include "temp_home.h"
#include "workspace/Preferences.h"
#include "workspace/Settings.h"
#include "workspace/UsageLimitsFile.h"
#include "workspace/VisualStyle.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempHome;
using testing::WriteFileBytes;

// A string of every byte of a literal, NULs included.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    // N - 1 drops the terminating NUL that the literal carries; giving the length explicitly keeps
    // any NULs embedded in it, which strlen would stop at.
    return std::string(literal, N - 1);
}

// ---- INI documents ----------------------------------------------------------------------------

TEST(IniFileTest, ParsesIntegersInDecimalAndHexadecimal) {
    // A nullopt value means the text is not an integer. The cases show the rules: a sign may come
    // before "$" but not after it, "$" and "0x" in either case start hexadecimal, a prefix with no
    // digits is refused, and values past 32 bits, even past 64, are clamped to the int range.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"-12", -12},
        {"+5", 5},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"0x0", 0},
        {"$0", 0},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 2147483647},  // beyond 32 bits: the nearest 32-bit value
        {"-2147483649", -2147483647 - 1},
        {"$FFFFFFFFF", 2147483647},
        {"yes", std::nullopt},
        {"", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"$-5", std::nullopt},
        {"0x0x5", std::nullopt},
        {"--1", std::nullopt},
        {"99999999999999999999999", 2147483647},  // beyond 64 bits too
        {"-99999999999999999999999", -2147483647 - 1},
    };
    // Streaming the text names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(ParseIniInteger(c.text), c.value) << c.text;
}

// Any text that is not an integer, the empty value included, gives the fallback; any nonzero
// integer reads as true and zero in any base, for example "0x0", as false.
TEST(IniFileTest, BooleansReadAsIntegersWithTheDefaultForOtherTexts) {
    const struct {
        const char* value;
        bool fallback;
        bool expected;
    } cases[] = {
        {"yes", false, false}, {"yes", true, true},    {"0x0", true, false}, {"7", false, true},
        {"1", false, true},    {"0", true, false},     {"-1", false, true},  {"$1F", false, true},
        {"", true, true},      {"true", false, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own one-key document, so no case can affect another.
        const IniFile ini = IniFile::FromText(std::string("[Settings]\nBlend=") + c.value + "\n");
        EXPECT_EQ(ini.ReadBool("Settings", "Blend", c.fallback), c.expected)
            << c.value << " with default " << c.fallback;
    }
    // A document with no sections returns the fallback for both fallback values.
    const IniFile empty;
    EXPECT_TRUE(empty.ReadBool("Settings", "Blend", true));
    EXPECT_FALSE(empty.ReadBool("Settings", "Blend", false));
}

// Values are trimmed of the spaces around them and split at the first "=", so Path keeps its later
// "=". A key that is present but empty gives "" rather than the default, and a text that is not a
// number gives ReadInteger's default.
TEST(IniFileTest, IntegersAndTextsWithDefaults) {
    const IniFile ini = IniFile::FromText(
        "[Settings]\nA=$1F\nB=0x1f\nC=big\nD=  spaced value  \nE=\nPath=/home/u/My "
        "Pictures/a=b.jpg\n");
    EXPECT_EQ(ini.ReadInteger("Settings", "A", 5), 31);
    EXPECT_EQ(ini.ReadInteger("Settings", "B", 5), 31);
    EXPECT_EQ(ini.ReadInteger("Settings", "C", 5), 5);
    EXPECT_EQ(ini.ReadInteger("Settings", "Missing", 5), 5);
    EXPECT_EQ(ini.ReadString("Settings", "D", "x"), "spaced value");
    EXPECT_EQ(ini.ReadString("Settings", "E", "x"), "");  // present but empty
    EXPECT_EQ(ini.ReadString("Settings", "Path", ""), "/home/u/My Pictures/a=b.jpg");
    EXPECT_EQ(ini.ReadString("Other", "D", "x"), "x");
}

// The cases show five rules: a key before any section header belongs to no section, a line
// starting with ";" is a comment, section names are trimmed inside the brackets and compared
// without case, the first of two equal keys wins, and a later section with the same name is never
// searched.
TEST(IniFileTest, NamesCompareWithoutCaseAndTheFirstOccurrenceCounts) {
    const IniFile ini = IniFile::FromText(
        "Orphan=1\n"
        "; comment=2\n"
        "[ settings ]\n"
        "  MaxSize = 2000\n"
        "maxsize=3000\n"
        "[SETTINGS]\n"
        "Language=Deutsch\n"
        "[Files]\n"
        "Source=a.jpg\n");
    EXPECT_EQ(ini.ReadInteger("Settings", "MAXSIZE", 0), 2000);
    EXPECT_FALSE(ini.Read("Settings", "Orphan"));
    EXPECT_FALSE(ini.Read("Settings", "; comment"));
    // Only the first of two equal sections is searched.
    EXPECT_FALSE(ini.Read("Settings", "Language"));
    EXPECT_TRUE(ini.HasSection("files"));
    EXPECT_FALSE(ini.HasSection("XtraLarge"));
    const std::vector<std::pair<std::string, std::string>> keys{{"MaxSize", "2000"}};
    // Keys lists each name once, with the spelling and value of its first occurrence.
    EXPECT_EQ(ini.Keys("Settings"), keys);
}

// An existing key is replaced on its own line, and the name is written as the caller spells it
// ("language"). A new key goes after the section's last key line, before the blank line, and a new
// section is appended at the end of the text.
TEST(IniFileTest, WritingAKeyChangesOnlyItsLine) {
    IniFile ini = IniFile::FromText(
        "; my settings\n"
        "[Settings]\n"
        "Language=English\n"
        "MaxSize=2000\n"
        "\n"
        "[Other]\n"
        "Key=1\n");
    ASSERT_TRUE(ini.WriteString("settings", "language", "Deutsch"));
    ASSERT_TRUE(ini.WriteInteger("Settings", "Zoom", 150));
    ASSERT_TRUE(ini.WriteBool("Other", "Flag", true));
    ASSERT_TRUE(ini.WriteBool("XtraLarge", "On", false));
    EXPECT_EQ(ini.Text(),
              "; my settings\n"
              "[Settings]\n"
              "language=Deutsch\n"
              "MaxSize=2000\n"
              "Zoom=150\n"
              "\n"
              "[Other]\n"
              "Key=1\n"
              "Flag=1\n"
              "[XtraLarge]\n"
              "On=0\n");
}

// Starting from an empty document, sections appear in the order they are first written and keys in
// write order; "Blend" in two sections gives two separate keys.
TEST(IniFileTest, KeysOfAProjectComeOutSectionBySection) {
    IniFile ini;
    ASSERT_TRUE(ini.WriteString("Files", "Source", "/p/a.jpg"));
    ASSERT_TRUE(ini.WriteInteger("Settings", "Size", 36));
    ASSERT_TRUE(ini.WriteInteger("Settings", "Blend", 50));
    ASSERT_TRUE(ini.WriteBool("Preferences", "Blend", true));
    ASSERT_TRUE(ini.WriteBool("Settings", "Override", false));
    ASSERT_TRUE(ini.WriteBool("XtraLarge", "On", false));
    ASSERT_TRUE(ini.WriteInteger("Settings", "MaxSize", 1000));
    EXPECT_EQ(ini.Text(),
              "[Files]\nSource=/p/a.jpg\n"
              "[Settings]\nSize=36\nBlend=50\nOverride=0\nMaxSize=1000\n"
              "[Preferences]\nBlend=1\n"
              "[XtraLarge]\nOn=0\n");
}

// The byte order mark stays at the start and does not stop the header being read, and a new line
// gets the file's own CRLF ending.
TEST(IniFileTest, LineEndingsAndByteOrderMarkArePreserved) {
    IniFile ini = IniFile::FromText("\xEF\xBB\xBF[Settings]\r\nA=1\r\n");
    EXPECT_EQ(ini.ReadInteger("Settings", "A", 0), 1);
    ASSERT_TRUE(ini.WriteInteger("Settings", "B", 2));
    EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[Settings]\r\nA=1\r\nB=2\r\n");
}

// The refusals cover values holding CR, LF or NUL, keys that are empty, contain "=" or start with
// "[" or ";", and sections that are empty or contain "]" or a line break.
TEST(IniFileTest, NamesAndValuesThatWouldBreakTheFileAreRefused) {
    const struct {
        std::string section, key, value;
    } cases[] = {
        {"Settings", "Source", "a\nMaxSize=99999"},
        {"Settings", "Source", "a\rb"},
        {"Settings", "Source", std::string("a\0b", 3)},
        {"Settings", "Ma=x", "1"},
        {"Settings", "", "1"},
        {"Settings", "[Files]", "1"},
        {"Settings", ";Key", "1"},
        {"Sett]ings", "Key", "1"},
        {"", "Key", "1"},
        {"Set\ntings", "Key", "1"},
    };
    for (const auto& c : cases) {
        IniFile ini = IniFile::FromText("[Settings]\nMaxSize=2000\n");
        EXPECT_EQ(ini.WriteString(c.section, c.key, c.value).kind(), ErrorKind::InvalidArgument)
            << c.section << " / " << c.key;
        // A refused write leaves the text exactly as it was loaded.
        EXPECT_EQ(ini.Text(), "[Settings]\nMaxSize=2000\n");
    }
}

// The header holding a NUL is not taken as a section, and a line of 1 << 20 bytes is tolerated. A
// write keeps every original byte and only appends the new section.
TEST(IniFileTest, GarbageReadsAsEmptyAndIsKeptWhenAKeyIsWritten) {
    std::string garbage = Bytes("\x00\xff\xfe[Settings\x00]\nAutoOpenImage=0\x00junk\n");
    garbage += std::string(1 << 20, 'x');  // a very long line
    garbage += "\n\x01\x02=\x03\n";
    IniFile ini = IniFile::FromText(garbage);
    EXPECT_FALSE(ini.HasSection("Settings"));
    EXPECT_TRUE(ini.ReadBool("Settings", "AutoOpenImage", true));
    ASSERT_TRUE(ini.WriteBool("Settings", "Blend", false));
    EXPECT_EQ(ini.Text(), garbage + "[Settings]\nBlend=0\n");
}

// ---- Files on disk ----------------------------------------------------------------------------

class SettingsFileTest : public ::testing::Test {
  protected:
    // The settings path comes from DataFolder, so the folder is set and created before the path is
    // read.
    void SetUp() override {
        work.DataFolder = home.Root() + "/data";
        fs::create_directories(work.DataFolder);
        file = work.SettingsFile();
    }
    // Reads the raw bytes, so line endings and any damage are compared exactly.
    std::string Contents() const { return ReadFileBytes(file); }

    TempHome home;
    Workspace work;
    std::string file;
};

// A settings file kept elsewhere behind a symbolic link (dotfiles): a write goes to the link's
// target and the link stays.
TEST_F(SettingsFileTest, ALinkedSettingsFileStaysALink) {
    const std::string target = home.Root() + "/dotfiles/TessarinZudi.ini";
    fs::create_directories(home.Root() + "/dotfiles");
    WriteFileBytes(target, "[Settings]\nLanguage=German\n");
    // The settings path itself is made the link, pointing at the file in dotfiles.
    fs::create_symlink(target, file);
    ASSERT_TRUE(WriteSetting(work, "Settings", "SourceFile", "/pictures/beach.jpg", kTextSetting, 0,
                             false));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(ReadFileBytes(target),
              "[Settings]\nLanguage=German\nSourceFile=/pictures/beach.jpg\n");
}

TEST_F(SettingsFileTest, MissingFileLoadsEmptyAndSaveCreatesIt) {
    IniFile ini;
    // Loading a missing file reports NotFound and leaves the document empty rather than failing
    // it.
    EXPECT_EQ(ini.Load(file).kind(), ErrorKind::NotFound);
    EXPECT_EQ(ini.Text(), "");
    // EditIniFile loads, applies the edit and saves, which creates the missing file since the data
    // folder exists.
    ASSERT_TRUE(EditIniFile(file, [](IniFile& i) { return i.WriteInteger("Settings", "A", 1); }));
    EXPECT_EQ(Contents(), "[Settings]\nA=1\n");
}

// The kind picks which argument is stored: the text, the integer (-42) or the trailing bool. An
// unknown kind, 3 or -1, is an error and leaves the file untouched.
TEST_F(SettingsFileTest, WriteSettingWritesEachKind) {
    const struct {
        int kind;
        std::string expectedLine;  // empty: nothing written
    } cases[] = {
        {kTextSetting, "Key=text"},
        {kIntegerSetting, "Key=-42"},
        {kBooleanSetting, "Key=1"},
        {3, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        WriteFileBytes(file, "[Settings]\nFirst=a\n");
        const Status s = WriteSetting(work, "Settings", "Key", "text", c.kind, -42, true);
        if (c.expectedLine.empty()) {
            EXPECT_FALSE(s.ok()) << "kind " << c.kind;
            EXPECT_EQ(Contents(), "[Settings]\nFirst=a\n") << "kind " << c.kind;
        } else {
            EXPECT_TRUE(s.ok()) << "kind " << c.kind;
            EXPECT_EQ(Contents(), "[Settings]\nFirst=a\n" + c.expectedLine + "\n")
                << "kind " << c.kind;
        }
    }
    // For the boolean kind the text and the integer are ignored, and false is stored as 0.
    ASSERT_TRUE(WriteSetting(work, "Settings", "Key", "ignored", kBooleanSetting, 7, false));
    EXPECT_EQ(Contents(), "[Settings]\nFirst=a\nKey=0\n");
}

// The existing MaxSize is rewritten where it stands, and VisualStyle is added at the end of
// [Settings], before [Mine].
TEST_F(SettingsFileTest, WriteSettingKeepsOtherKeysAndTheirOrder) {
    WriteFileBytes(file,
                   "[Settings]\nSourceFile=/a.jpg\nMaxSize=3000\nLanguage=English\n"
                   "[Mine]\nNote=kept\n");
    ASSERT_TRUE(WriteSetting(work, "Settings", "MaxSize", "", kIntegerSetting, 4000, false));
    ASSERT_TRUE(WriteSetting(work, "Settings", "VisualStyle", "Carbon", kTextSetting, 0, false));
    EXPECT_EQ(Contents(),
              "[Settings]\nSourceFile=/a.jpg\nMaxSize=4000\nLanguage=English\nVisualStyle=Carbon\n"
              "[Mine]\nNote=kept\n");
}

// The file holds PNG header bytes, so nothing in it parses as a section.
TEST_F(SettingsFileTest, ADamagedFileGivesDefaultsAndIsNotMadeWorse) {
    const std::string damaged = Bytes("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xff");
    WriteFileBytes(file, damaged);
    ReadPreferences(work);
    EXPECT_EQ(work.Prefs.AutoOpenImage, Preferences{}.AutoOpenImage);
    // With nothing readable, MaxSize stays at 1000.
    EXPECT_EQ(work.MaxSize, 1000);
    ASSERT_TRUE(WriteSetting(work, "Settings", "Language", "Deutsch", kTextSetting, 0, false));
    const std::string contents = Contents();
    // The damaged bytes are kept as they were at the start, with the new setting written after
    // them and readable on reload.
    EXPECT_EQ(contents.substr(0, damaged.size()), damaged);
    IniFile ini;
    ASSERT_TRUE(ini.Load(file));
    EXPECT_EQ(ini.ReadString("Settings", "Language", ""), "Deutsch");
}

TEST_F(SettingsFileTest, AFileTooLargeToBeSettingsIsNeverRewritten) {
    // One byte over kMaxIniFileBytes. The first 21 characters are replaced by a valid header and
    // key, to show that even a well-formed start is not read.
    std::string huge(static_cast<size_t>(kMaxIniFileBytes) + 1, 'x');
    huge.replace(0, 21, "[Settings]\nMaxSize=1\n");
    WriteFileBytes(file, huge);
    IniFile ini;
    EXPECT_EQ(ini.Load(file).kind(), ErrorKind::TooLarge);
    EXPECT_FALSE(ini.Read("Settings", "MaxSize"));
    EXPECT_FALSE(WriteSetting(work, "Settings", "Language", "Deutsch", kTextSetting, 0, false));
    // The file size is unchanged, so the refused write did not truncate or rewrite it.
    EXPECT_EQ(fs::file_size(file), huge.size());
}

TEST_F(SettingsFileTest, AnUnreadableSettingsPathIsNeverReplaced) {
    // A folder at the file's path cannot be read as a file, so Load reports Unreadable and the
    // write must fail without removing the folder.
    fs::create_directories(file);  // a folder where the file should be
    EXPECT_EQ(IniFile().Load(file).kind(), ErrorKind::Unreadable);
    EXPECT_FALSE(WriteSetting(work, "Settings", "Language", "Deutsch", kTextSetting, 0, false));
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(SettingsFileTest, AMissingDataFolderLosesTheValueWithoutCreatingAnything) {
    // When the data folder is missing the write fails, and the folder is not created.
    work.DataFolder = home.Root() + "/absent";
    EXPECT_FALSE(WriteSetting(work, "Settings", "Language", "Deutsch", kTextSetting, 0, false));
    EXPECT_FALSE(fs::exists(work.DataFolder));
}

// ---- Preferences ------------------------------------------------------------------------------

const char* const kAllBooleanKeys[] = {
    "AutoOpenImage",
    "Autosave",
    "ShowGrid",
    "LogBookSave",
    "AutoPictureMatch",
    "AutoLoadNewLibrary",
    "AntiAlias",
    "Blend",
    "Blur",
    "Colorize",
    "Sharpen",
    "QualityResize",
    "Randomize",
    "Override",
    "UseRGBPlots",
};

TEST_F(SettingsFileTest, PreferencesOfAnEmptyFileAreTheDefaults) {
    WriteFileBytes(file, "");
    // Created is set, yet reading an empty file must still write nothing back.
    work.Created = true;
    ReadPreferences(work);
    const Preferences defaults;
    EXPECT_TRUE(work.Prefs.AutoOpenImage);
    EXPECT_TRUE(work.Prefs.AutoPictureMatch);
    EXPECT_TRUE(work.Prefs.AutoLoadNewLibrary);
    EXPECT_FALSE(work.Prefs.AntiAlias);
    EXPECT_TRUE(work.Prefs.Blend);
    EXPECT_FALSE(work.Prefs.Override);
    // Each BooleanSetting pairs a key with a pointer to a member of Preferences; ".*" reads that
    // member.
    for (const BooleanSetting& setting : BooleanSettings()) {
        EXPECT_EQ(work.Prefs.*setting.Box, defaults.*setting.Box) << setting.Key;
    }
    EXPECT_EQ(work.Prefs.MaxSpin, 1000);
    EXPECT_EQ(work.MaxSize, 1000);
    EXPECT_EQ(Contents(), "");  // nothing written
}

TEST_F(SettingsFileTest, PreferencesAreReadFromEveryBooleanKey) {
    std::string text = "[Settings]\n";
    const Preferences defaults;
    for (const BooleanSetting& setting : BooleanSettings()) {
        // Every key is stored as the opposite of its default, so the next loop passes only if
        // every key is actually read.
        text += std::string(setting.Key) + "=" + (defaults.*setting.Box ? "0" : "1") + "\n";
    }
    WriteFileBytes(file, text);
    ReadPreferences(work);
    for (const BooleanSetting& setting : BooleanSettings()) {
        EXPECT_NE(work.Prefs.*setting.Box, defaults.*setting.Box) << setting.Key;
    }
}

// With Override=1 the stored MaxSize is clamped into 1000..10000 and the file then holds the
// clamped value; "$1000" is 4096, and a text that is not a number becomes 1000. With Override=0
// MaxSize is 1000 and the file is not written.
TEST_F(SettingsFileTest, StoredMaxSizeIsBroughtIntoTheFieldsRange) {
    const struct {
        const char* stored;
        bool override;
        int maxSize;
        const char* written;  // nullptr: the file is not touched
    } cases[] = {
        {"20000", true, 10000, "10000"}, {"500", true, 1000, "1000"},
        {"2500", true, 2500, "2500"},    {"$1000", true, 4096, "4096"},
        {"abc", true, 1000, "1000"},     {"20000", false, 1000, nullptr},
    };
    for (const auto& c : cases) {
        const std::string before = std::string("[Settings]\nOverride=") + (c.override ? "1" : "0") +
                                   "\nMaxSize=" + c.stored + "\n";
        WriteFileBytes(file, before);
        // A fresh workspace for each case keeps earlier cases from carrying over, and Created lets
        // the clamped value be written.
        Workspace fresh;
        fresh.DataFolder = work.DataFolder;
        fresh.Created = true;
        ReadPreferences(fresh);
        EXPECT_EQ(fresh.MaxSize, c.maxSize) << c.stored;
        IniFile ini;
        ASSERT_TRUE(ini.Load(file));
        if (c.written) {
            EXPECT_EQ(ini.ReadString("Settings", "MaxSize", ""), c.written) << c.stored;
        } else {
            EXPECT_EQ(Contents(), before);
        }
    }
}

TEST_F(SettingsFileTest, OneClickWritesAllFifteenBooleanKeysInOrder) {
    WriteFileBytes(file, "[Settings]\nLanguage=English\nMaxSize=3000\n");
    // Both Created and Activated are needed before UpdatePreferences writes anything.
    work.Created = work.Activated = true;
    work.Prefs.ShowGrid = true;  // the box that was clicked
    // A single update writes all fifteen boolean keys, appended after the existing keys in the
    // order of kAllBooleanKeys.
    ASSERT_TRUE(UpdatePreferences(work));
    std::string expected = "[Settings]\nLanguage=English\nMaxSize=3000\n";
    for (const char* key : kAllBooleanKeys) {
        const BooleanSetting* setting = nullptr;
        // Finds the setting for each listed key; the ASSERT below fails if a key in the list has
        // no BooleanSetting.
        for (const BooleanSetting& s : BooleanSettings()) {
            if (std::string(s.Key) == key) setting = &s;
        }
        ASSERT_NE(setting, nullptr) << key;
        expected += std::string(key) + "=" + (work.Prefs.*setting->Box ? "1" : "0") + "\n";
    }
    EXPECT_EQ(Contents(), expected);
    EXPECT_NE(expected.find("ShowGrid=1\n"), std::string::npos);
}

// The tile usage limits live in a section of their own: written on a change, read at the first
// activation, absent from older files.
TEST_F(SettingsFileTest, TileUsageLimitsRoundTrip) {
    WriteFileBytes(file, "[Settings]\nLanguage=English\nMaxSize=3000\n");
    work.Prefs.Limits = {9, true};
    // Before activation UpdateUsageLimits returns false and leaves the file alone.
    EXPECT_FALSE(UpdateUsageLimits(work));  // not yet activated
    EXPECT_EQ(Contents(), "[Settings]\nLanguage=English\nMaxSize=3000\n");
    work.Created = work.Activated = true;
    ASSERT_TRUE(UpdateUsageLimits(work));
    EXPECT_EQ(Contents(),
              "[Settings]\nLanguage=English\nMaxSize=3000\n[TileUsage]\nMaxUses=9\nUseAll=1\n");
    Workspace fresh;
    fresh.DataFolder = work.DataFolder;
    // The fresh workspace is not marked Created, yet it still reads the limits back.
    ReadPreferences(fresh);
    EXPECT_EQ(fresh.Prefs.Limits.MaxUses, 9);
    EXPECT_TRUE(fresh.Prefs.Limits.UseAll);

    WriteFileBytes(file, "[Settings]\nLanguage=English\n");  // written before the limits
    Workspace older;
    older.DataFolder = work.DataFolder;
    older.Prefs.Limits = {4, true};
    // A file with no [TileUsage] section leaves the limits inactive, even though they were set
    // beforehand.
    ReadPreferences(older);
    EXPECT_FALSE(older.Prefs.Limits.Active());

    // During a project load the limits are not written, even though the workspace is activated.
    work.ProjectLoading = true;
    EXPECT_FALSE(UpdateUsageLimits(work));
    EXPECT_EQ(Contents(), "[Settings]\nLanguage=English\n");
}

TEST_F(SettingsFileTest, ClicksBeforeActivationOrDuringAProjectLoadWriteNothing) {
    WriteFileBytes(file, "");
    work.Created = true;
    work.Prefs.Override = false;
    work.MaxSize = 4000;
    EXPECT_FALSE(UpdatePreferences(work));  // not yet activated
    work.Activated = true;
    work.ProjectLoading = true;
    EXPECT_FALSE(UpdatePreferences(work));
    EXPECT_EQ(Contents(), "");
    // Blocked updates do not even reset MaxSize to 1000, although Override is off.
    EXPECT_EQ(work.MaxSize, 4000);  // not even the reset happens
}

TEST_F(SettingsFileTest, OverrideFollowsItsBoxAndKeepsTheStoredValue) {
    WriteFileBytes(file, "[Settings]\nOverride=1\nMaxSize=5000\n");
    work.Created = true;
    ReadPreferences(work);
    work.Activated = true;
    ASSERT_EQ(work.MaxSize, 5000);

    // Turning Override off sets MaxSize to 1000 in memory, stores Override=0, and leaves the
    // stored MaxSize of 5000 as it was.
    work.Prefs.Override = false;
    ASSERT_TRUE(UpdatePreferences(work));
    EXPECT_EQ(work.MaxSize, 1000);
    IniFile ini;
    ASSERT_TRUE(ini.Load(file));
    EXPECT_EQ(ini.ReadInteger("Settings", "MaxSize", 0), 5000);
    EXPECT_FALSE(ini.ReadBool("Settings", "Override", true));

    // Turning it on again applies the field's value at once.
    work.Prefs.Override = true;
    ASSERT_TRUE(UpdatePreferences(work));
    EXPECT_EQ(work.MaxSize, 5000);
    // MaxBitmapSize takes MaxSpin into MaxSize and stores it, since Override is on.
    work.Prefs.MaxSpin = 6000;
    MaxBitmapSize(work);
    EXPECT_EQ(work.MaxSize, 6000);
    // Reloading into the same object replaces what it held before.
    ASSERT_TRUE(ini.Load(file));
    EXPECT_EQ(ini.ReadInteger("Settings", "MaxSize", 0), 6000);
}

TEST_F(SettingsFileTest, MaxBitmapSizeWritesOnlyAfterCreationAndOutsideProjectLoads) {
    const struct {
        // MaxSize always follows MaxSpin, but the file is written only when Created is set and no
        // project is loading.
        bool created, projectLoading, written;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        WriteFileBytes(file, "");
        Workspace w;
        w.DataFolder = work.DataFolder;
        w.Created = c.created;
        w.ProjectLoading = c.projectLoading;
        w.Prefs.Override = true;
        w.Prefs.MaxSpin = 2300;
        MaxBitmapSize(w);
        EXPECT_EQ(w.MaxSize, 2300);
        EXPECT_EQ(Contents(), c.written ? "[Settings]\nMaxSize=2300\n" : "")
            << c.created << c.projectLoading;
    }
}

// ---- Visual style -----------------------------------------------------------------------------

class VisualStyleTest : public SettingsFileTest {
  protected:
    // A style platform that knows a few names and records what it was asked to activate.
    StyleActivator Activator() {
        // Records every name it is asked for and accepts only Diamond, Carbon and Sky.
        return [this](const std::string& name) {
            tried.push_back(name);
            return name == "Diamond" || name == "Carbon" || name == "Sky";
        };
    }
    std::vector<std::string> tried;
};

TEST_F(VisualStyleTest, WithoutASettingsFileDiamondIsActivatedAndNothingWritten) {
    EXPECT_EQ(ApplyStartupStyle(work, Activator()), "Diamond");
    EXPECT_EQ(tried, std::vector<std::string>{"Diamond"});
    // With no settings file there is nothing to read, and the file is not created.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(VisualStyleTest, StartupStyleFromTheFile) {
    const struct {
        const char* stored;  // nullptr: no VisualStyle key
        std::string active;
        std::vector<std::string> tried;
        std::string storedAfter;
    } cases[] = {
        {nullptr, "Diamond", {"Diamond"}, ""},
        {"Carbon", "Carbon", {"Carbon"}, "Carbon"},
        {"WINDOWS", "WINDOWS", {}, "WINDOWS"},
        {"windows", "windows", {}, "windows"},
        {"Neon", "Diamond", {"Neon", "Diamond"}, "Diamond"},
    };
    for (const auto& c : cases) {
        WriteFileBytes(file, c.stored ? std::string("[Settings]\nVisualStyle=") + c.stored + "\n"
                                      : std::string("[Settings]\nLanguage=English\n"));
        tried.clear();
        EXPECT_EQ(ApplyStartupStyle(work, Activator()), c.active);
        EXPECT_EQ(tried, c.tried);
        IniFile ini;
        ASSERT_TRUE(ini.Load(file));
        EXPECT_EQ(ini.ReadString("Settings", "VisualStyle", ""), c.storedAfter);
    }
}

class ChangeVisualStyleTest : public VisualStyleTest {
  protected:
    void SetUp() override {
        VisualStyleTest::SetUp();
        // Interface text 240 is the prefix of the style-change log line, as the expectations below
        // show. It lives in the shared Texts(), so it is saved here and restored in TearDown.
        saved = Texts().InterfaceTexts[240];
        Texts().InterfaceTexts[240] = "New Style";
    }
    void TearDown() override { Texts().InterfaceTexts[240] = saved; }
    std::string saved;
};

// Before activation the change returns false, calls no activator, leaves the log at the one line
// it already held and creates no file.
TEST_F(ChangeVisualStyleTest, BeforeTheFirstActivationNothingHappens) {
    EXPECT_FALSE(ChangeVisualStyle(work, "Carbon", Activator()));
    EXPECT_TRUE(tried.empty());
    EXPECT_EQ(work.Log.Lines().size(), 1u);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(ChangeVisualStyleTest, AChosenStyleIsLoggedActivatedAndStored) {
    work.Activated = true;
    WriteFileBytes(file, "[Settings]\nLanguage=English\n");
    // The log line is the prefix, ": " and the name; the style is activated and then appended to
    // the settings.
    ASSERT_TRUE(ChangeVisualStyle(work, "Sky", Activator()));
    EXPECT_EQ(tried, std::vector<std::string>{"Sky"});
    EXPECT_EQ(work.Log.Lines().back(), "New Style: Sky");
    EXPECT_EQ(Contents(), "[Settings]\nLanguage=English\nVisualStyle=Sky\n");
}

TEST_F(ChangeVisualStyleTest, FailuresAreLoggedAndTheRestGoesOn) {
    work.Activated = true;
    const StyleActivator throwing = [](const std::string&) -> bool { throw 1; };
    // An activator that throws is caught and logged, and the style is still stored and true
    // returned.
    ASSERT_TRUE(ChangeVisualStyle(work, "Broken", throwing));
    std::vector<std::string> tail(work.Log.Lines().end() - 2, work.Log.Lines().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"New Style: Broken", "Error in style changing"}));
    EXPECT_EQ(Contents(), "[Settings]\nVisualStyle=Broken\n");

    // With the data folder missing, activation succeeds but storing fails; that is logged with a
    // different message and the call still returns true.
    work.DataFolder = home.Root() + "/absent";
    ASSERT_TRUE(ChangeVisualStyle(work, "Carbon", Activator()));
    tail.assign(work.Log.Lines().end() - 2, work.Log.Lines().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"New Style: Carbon",
                                              "Error in changing the visual style"}));
}

}  // namespace
}  // namespace tz
