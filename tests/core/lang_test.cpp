/*
 * Tests the language texts. DecodeLanguageBytes turns a file's bytes into UTF-8, and
 * ParseLanguageText fills six text tables from that text. LoadLanguage, ListLanguages and
 * SelectLanguage work on a Workspace's languages folder, the global Texts() tables and a front
 * end. The built-in English file is checked line by line for its layout and texts, and the shipped
 * German and French files are checked against it. Each folder test works in a fresh temporary
 * folder and empties Texts() before and after, because the loaded tables are global and would
 * otherwise carry over from one test to the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/FrontEnd.h"
#include "lang/Captions.h"
#include "lang/DefaultEnglish.h"
#include "lang/TextDecoding.h"
#include "lang/Texts.h"
#include "recording_frontend.h"
#include "workspace/LanguageIO.h"
#include "workspace/Workspace.h"

namespace tz {
namespace {

using testing::ShownBy;

namespace fs = std::filesystem;

enum class Section { Interface, Tooltips, Information, Messages, Report, Poster };

// The default branch covers Poster, so any Section value past the first five also reads the poster
// table.
const TextTable& TableOf(const TextTables& tables, Section s) {
    switch (s) {
        case Section::Interface:
            return tables.InterfaceTexts;
        case Section::Tooltips:
            return tables.TooltipTexts;
        case Section::Information:
            return tables.InformationTexts;
        case Section::Messages:
            return tables.MessageTexts;
        case Section::Report:
            return tables.ReportTexts;
        default:
            return tables.PosterTexts;
    }
}

// Number of non-empty entries over all three tables.
int FilledEntries(const TextTables& tables) {
    // Messages, Report and Poster are left out. Loading fills their missing entries from English,
    // as the tests below show, so counting them would not reflect what the file itself holds.
    int filled = 0;
    for (Section s : {Section::Interface, Section::Tooltips, Section::Information})
        for (const std::string& text : TableOf(tables, s))
            filled += !text.empty();
    return filled;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// UTF-16LE bytes of ASCII text, with the byte-order mark.
std::string Utf16Le(const std::string& ascii) {
    // Each ASCII character becomes one UTF-16 code unit, low byte first and then a zero, e.g. "["
    // becomes the bytes 5B 00, after the two-byte mark FF FE.
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

fs::path LanguagesSourceFolder() {
    // Goes two levels up from TZ_TEST_DATA and then into Languages, e.g. a/b/c gives a/Languages.
    return fs::path(TZ_TEST_DATA).parent_path().parent_path() / "Languages";
}

// ---------------------------------------------------------------------------------------------
// The reader's rules: each file holds at most one entry that counts, and every other entry of
// the three tables must stay empty.

struct ReaderCase {
    const char* name;
    std::string bytes;
    Section section;
    // The table index that is read. Where expected is empty, this entry, like every other one,
    // must stay empty.
    int key;
    std::string expected;  // "" when nothing of the file counts
};

const std::vector<ReaderCase>& ReaderCases() {
    // As the cases show: keys run from 1 to 250 in plain decimal, with no sign and no leading
    // zero. The first entry of a key wins, even across a repeated section. Text is trimmed before
    // one matching pair of quotes is removed. A last line without a line end still counts. A
    // following line without an equals sign is dropped, not joined to the entry before it.
    static const std::vector<ReaderCase> cases = {
        {"plain entry", "[Interface]\r\n1=Preparation\r\n", Section::Interface, 1, "Preparation"},
        {"section name in any case", "[INTERFACE]\n7=a\n", Section::Interface, 7, "a"},
        {"tooltips section", "[Tooltips]\n3=b\n", Section::Tooltips, 3, "b"},
        {"information section", "[information]\n12=<i>c</i>\n", Section::Information, 12,
         "<i>c</i>"},
        {"blanks around the header", "  [ interface ]  \n1=x\n", Section::Interface, 1, "x"},
        {"blanks around the text", "[Interface]\n1=  Preparation \t\n", Section::Interface, 1,
         "Preparation"},
        {"blanks around the key", "[Interface]\n 5 =x\n", Section::Interface, 5, "x"},
        {"double quotes removed", "[Interface]\n1=\"quoted\"\n", Section::Interface, 1, "quoted"},
        {"single quotes removed", "[Interface]\n1='quoted'\n", Section::Interface, 1, "quoted"},
        {"quotes after trimming", "[Interface]\n1=  \" in \"  \n", Section::Interface, 1, " in "},
        {"only one pair removed", "[Interface]\n1=\"\"x\"\"\n", Section::Interface, 1, "\"x\""},
        {"unmatched quotes kept", "[Interface]\n1=\"x'\n", Section::Interface, 1, "\"x'"},
        {"inner quotes kept", "[Interface]\n124=Press the 'Check' button\n", Section::Interface,
         124, "Press the 'Check' button"},
        {"a lone quote is kept", "[Interface]\n1=\"\n", Section::Interface, 1, "\""},
        {"text after the first equals sign", "[Interface]\n1=a=b\n", Section::Interface, 1, "a=b"},
        {"highest key", "[Interface]\n250=last\n", Section::Interface, 250, "last"},
        {"first of two entries counts", "[Interface]\n1=first\n1=second\n", Section::Interface, 1,
         "first"},
        {"first entry counts across repeated sections", "[Interface]\n1=first\n[interface]\n1=no\n",
         Section::Interface, 1, "first"},
        {"back to a section after another", "[Other]\n1=no\n[interface]\n1=y\n", Section::Interface,
         1, "y"},
        {"LF line ends", "[Interface]\n3=x\n", Section::Interface, 3, "x"},
        {"CR line ends", "[Interface]\r3=x\r", Section::Interface, 3, "x"},
        {"no line end at the end", "[Interface]\r\n3=x", Section::Interface, 3, "x"},
        {"continuation line ignored",
         "[Interface]\n122=Close application and install after download\ncompletion\n",
         Section::Interface, 122, "Close application and install after download"},
        {"leading zero", "[Interface]\n01=x\n", Section::Interface, 1, ""},
        {"sign", "[Interface]\n+1=x\n", Section::Interface, 1, ""},
        {"negative", "[Interface]\n-1=x\n", Section::Interface, 1, ""},
        {"key 0", "[Interface]\n0=x\n", Section::Interface, 1, ""},
        {"key above 250", "[Interface]\n251=x\n", Section::Interface, 1, ""},
        {"key of four digits", "[Interface]\n1000=x\n", Section::Interface, 1, ""},
        {"key with letters", "[Interface]\n1a=x\n", Section::Interface, 1, ""},
        {"empty key", "[Interface]\n=x\n=\n", Section::Interface, 1, ""},
        {"line without equals sign", "[Interface]\n1 Preparation\n", Section::Interface, 1, ""},
        {"entry before any section", "1=x\n[Interface]\n", Section::Interface, 1, ""},
        {"other section", "[Settings]\n1=x\n", Section::Interface, 1, ""},
        {"empty text", "[Interface]\n1=\n", Section::Interface, 1, ""},
        {"8-bit text is Windows-1252",
         "[Interface]\n40=Gr\xF6\xDF"
         "e \x80\n",
         Section::Interface, 40,
         "Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC"},
        {"UTF-8 without byte-order mark, as Linux editors write it",
         "[Interface]\n1=F\xC3\xB6rberedelse\n", Section::Interface, 1, "F\xC3\xB6rberedelse"},
        {"UTF-8 with byte-order mark",
         "\xEF\xBB\xBF[Interface]\n40=Gr\xC3\xB6\xC3\x9F"
         "e\n",
         Section::Interface, 40,
         "Gr\xC3\xB6\xC3\x9F"
         "e"},
        {"UTF-16LE with byte-order mark", Utf16Le("[Interface]\r\n1=Preparation\r\n"),
         Section::Interface, 1, "Preparation"},
        {"UTF-16LE without byte-order mark is not read",
         Utf16Le("[Interface]\r\n1=x\r\n").substr(2), Section::Interface, 1, ""},
    };
    // The vector is static, so the cases, including those built by Utf16Le, are made once.
    return cases;
}

TEST(LanguageReader, FollowsTheFileRules) {
    for (const ReaderCase& c : ReaderCases()) {
        // Each case runs decoding and then parsing, as loading a file does. The count check also
        // fails when some other entry of the three tables gets filled by mistake.
        const TextTables tables = ParseLanguageText(DecodeLanguageBytes(c.bytes));
        EXPECT_EQ(TableOf(tables, c.section)[c.key], c.expected) << c.name;
        EXPECT_EQ(FilledEntries(tables), c.expected.empty() ? 0 : 1) << c.name;
    }
}

std::string Repeat(const std::string& unit, size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i)
        s += unit;
    return s;
}

// The limit counts characters, not bytes: 2048 two-byte characters become 2047, which is 4094
// bytes. The surrounding quotes are removed before counting, so 2047 quoted letters survive whole.
TEST(LanguageReader, CutsTextsAt2047Characters) {
    const std::string umlaut = "\xC3\xA4";  // one character, two bytes
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"exactly 2047", Repeat("a", 2047), Repeat("a", 2047)},
        {"longer", Repeat("a", 3000), Repeat("a", 2047)},
        {"characters, not bytes", Repeat(umlaut, 2048), Repeat(umlaut, 2047)},
        {"quotes are not counted", "\"" + Repeat("b", 2047) + "\"", Repeat("b", 2047)},
    };
    for (const Case& c : cases) {
        // Parses without decoding, which works because the test text is already UTF-8.
        const TextTables tables = ParseLanguageText("[information]\n5=" + c.text + "\n");
        EXPECT_EQ(tables.InformationTexts[5], c.expected) << c.name;
    }
}

// A file without a mark that is valid UTF-8 throughout is kept as it is. A single byte that is not
// UTF-8 makes the whole file Windows-1252, and then even its valid pairs are converted byte by
// byte. After a UTF-8 mark, each bad or overlong sequence turns into the same three-byte sequence
// instead. UTF-16LE needs its mark, and a lone surrogate or a trailing odd byte gives that same
// sequence.
TEST(TextDecoding, GivesValidUtf8ForEveryEncoding) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"ASCII", "abc", "abc"},
        {"Windows-1252 letters", "\xE9\xE8\xFC\xC4", "\xC3\xA9\xC3\xA8\xC3\xBC\xC3\x84"},
        {"Windows-1252 quotes and dashes", "\x84\x93\x96", "\xE2\x80\x9E\xE2\x80\x9C\xE2\x80\x93"},
        {"Windows-1252 unassigned byte", "\x81", "\xC2\x81"},
        {"UTF-8 mark removed", "\xEF\xBB\xBFx", "x"},
        {"valid UTF-8 without a mark",
         "Gr\xC3\xB6\xC3\x9F"
         "e",
         "Gr\xC3\xB6\xC3\x9F"
         "e"},
        {"one byte that is no UTF-8 makes it Windows-1252", "\xC3\xB6\xF6",
         "\xC3\x83\xC2\xB6\xC3\xB6"},
        {"broken UTF-8",
         "\xEF\xBB\xBF"
         "a\xC3(\xFF",
         "a\xEF\xBF\xBD(\xEF\xBF\xBD"},
        {"overlong UTF-8", "\xEF\xBB\xBF\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"UTF-16LE mark removed", std::string("\xFF\xFEx\0", 4), "x"},
        {"UTF-16LE letter", std::string("\xFF\xFE\xE4\x00", 4), "\xC3\xA4"},
        {"UTF-16LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {"UTF-16LE lone surrogate", std::string("\xFF\xFE\x3D\xD8x\0", 6), "\xEF\xBF\xBDx"},
        {"UTF-16LE half a character", std::string("\xFF\xFEx\0y", 5), "x\xEF\xBF\xBD"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeLanguageBytes(c.bytes), c.expected) << c.name;
}

// ---------------------------------------------------------------------------------------------
// The built-in English file.

std::vector<std::string> SplitCrLf(const std::string& file) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits only at CR LF. The check after the loop makes sure the file ends in CR LF, so no text
    // is left over after the last split.
    for (size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(file.substr(start, end - start));
    EXPECT_EQ(start, file.size()) << "the last line must end with CR LF";
    return lines;
}

TEST(DefaultEnglish, HasTheExactLayout) {
    const std::string& file = DefaultEnglishFile();
    // Every byte must be ASCII, every CR must be followed by LF, and every LF must follow a CR.
    for (size_t i = 0; i < file.size(); ++i) {
        const auto c = static_cast<unsigned char>(file[i]);
        ASSERT_LT(c, 0x80) << "not ASCII at " << i;
        if (c == '\r') {
            ASSERT_EQ(file[i + 1], '\n') << "bare CR at " << i;
        }
        if (c == '\n') {
            ASSERT_EQ(file[i - 1], '\r') << "bare LF at " << i;
        }
    }

    // The expected first text of each line. Interface holds keys 1 to 138 and then 200 to 250 with
    // no line between them, 190 lines with the header. Every later section starts with an empty
    // line and a lower-case header, and the last three are sized by their constants.
    std::vector<std::string> expectedStarts = {"[Interface]"};
    for (int k = 1; k <= 138; ++k)
        expectedStarts.push_back(std::to_string(k) + "=");
    for (int k = 200; k <= 250; ++k)
        expectedStarts.push_back(std::to_string(k) + "=");
    expectedStarts.insert(expectedStarts.end(), {"", "[tooltips]"});
    for (int k = 1; k <= 8; ++k)
        expectedStarts.push_back(std::to_string(k) + "=");
    expectedStarts.insert(expectedStarts.end(), {"", "[information]"});
    for (int k = 1; k <= 12; ++k)
        expectedStarts.push_back(std::to_string(k) + "=");
    expectedStarts.insert(expectedStarts.end(), {"", "[messages]"});
    for (int k = 1; k <= kMessageEntries; ++k)
        expectedStarts.push_back(std::to_string(k) + "=");
    expectedStarts.insert(expectedStarts.end(), {"", "[report]"});
    for (int k = 1; k <= kReportEntries; ++k)
        expectedStarts.push_back(std::to_string(k) + "=");
    expectedStarts.insert(expectedStarts.end(), {"", "[poster]"});
    for (int k = 1; k <= kPosterEntries; ++k)
        expectedStarts.push_back(std::to_string(k) + "=");

    const std::vector<std::string> lines = SplitCrLf(file);
    ASSERT_EQ(lines.size(), expectedStarts.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // Empty lines and headers must match exactly. Entry lines need only the right key followed
        // by an equals sign.
        if (expectedStarts[i].empty() || expectedStarts[i][0] == '[')
            EXPECT_EQ(lines[i], expectedStarts[i]) << "line " << i + 1;
        else
            EXPECT_TRUE(lines[i].starts_with(expectedStarts[i])) << "line " << i + 1;
    }
}

TEST(DefaultEnglish, HoldsTheEnglishTexts) {
    struct Case {
        Section section;
        int key;
        const char* text;
    };
    // Interface keys 139 and 199 lie in the gap between the two key ranges and must be empty.
    // Tooltips 9 and Information 13 lie just past the last entry of their sections and must be
    // empty too.
    const Case cases[] = {
        {Section::Interface, 1, "Preparation"},
        {Section::Interface, 2, "Creation"},
        {Section::Interface, 3, "Enhancement"},
        {Section::Interface, 9, "Show grid (might slow down interaction)"},
        {Section::Interface, 17, "Auto enhance settings"},
        {Section::Interface, 38, "Tools"},
        {Section::Interface, 40, "Size"},
        {Section::Interface, 45, "Library color match"},
        {Section::Interface, 59, "tiles"},
        {Section::Interface, 72, "Toolbox"},
        {Section::Interface, 92, "Library color match is very low !"},
        {Section::Interface, 96, "Stop !"},
        {Section::Interface, 104, "your user name"},
        {Section::Interface, 122, "Close application and install after download completion"},
        {Section::Interface, 124,
         "Press the 'Check for update' button to find the latest stable release."},
        {Section::Interface, 127, "Tessarin Zudi Web-Update"},
        {Section::Interface, 137, "Print options"},
        {Section::Interface, 138, "Print"},
        {Section::Interface, 200,
         "You need to restart the application to apply the language change."},
        {Section::Interface, 203, "Too many sub-pictures (>7500)."},
        {Section::Interface, 207, "Directory(ies) contain more than 7500 bitmaps"},
        {Section::Interface, 217,
         "Warning: the source image has been reduced to stay within the maximum size limit"},
        {Section::Interface, 233, "File saved as"},
        {Section::Interface, 247, "Please reduce the size (amount or tile size) and try again."},
        {Section::Interface, 250,
         "You have exceeded the allowed limit for the photomosaic size in pixels."},
        {Section::Interface, 139, ""},
        {Section::Interface, 199, ""},
        {Section::Tooltips, 1, "Select the image from which you wish to make a photomosaic"},
        {Section::Tooltips, 4, "Start to create the photomosaic"},
        {Section::Tooltips, 6, "Zoom to 100% view"},
        {Section::Tooltips, 8, "Toggle between frull screen or window view"},
        {Section::Tooltips, 9, ""},
        {Section::Information, 9,
         "Here you can set the size of the library images. There are 2 preset sizes (all "
         "measured in pixels), and an option to go beyond the preset sizes (may take a long time "
         "to create that library!)."},
        {Section::Information, 13, ""},
    };
    // Fills the global tables. The test empties them again at its end, so later tests start with
    // no texts.
    LoadDefaultEnglish();
    for (const Case& c : cases)
        EXPECT_EQ(TableOf(Texts(), c.section)[c.key], c.text)
            << "section " << static_cast<int>(c.section) << " key " << c.key;
    // The named accessors must return the same texts as the raw tables.
    EXPECT_EQ(InterfaceText(TextId::PreparationGroup), "Preparation");
    EXPECT_EQ(TooltipText(2), "Select an existing library");
    Texts() = {};
}

// Help pages are HTML fragments with the tags <ul>, <li>, <i> and <br> only, balanced.
void ExpectHelpPageMarkup(const std::string& page, const std::string& where) {
    // Keeps one count per tag, adding for an opening tag and subtracting for a closing one. A
    // count below zero means a closing tag came before its opening tag, and a count left above
    // zero at the end means a tag was never closed.
    std::map<std::string, int> open = {{"ul", 0}, {"li", 0}, {"i", 0}};
    for (size_t start = page.find('<'); start != std::string::npos;
         start = page.find('<', start + 1)) {
        const size_t end = page.find('>', start);
        ASSERT_NE(end, std::string::npos) << where << ": unclosed tag";
        // The whole text between the brackets is taken as the tag, so a tag with attributes or
        // blanks is not found in the map and fails.
        const std::string tag = page.substr(start + 1, end - start - 1);
        if (tag == "br") continue;
        const bool closing = tag.starts_with('/');
        const auto counter = open.find(closing ? tag.substr(1) : tag);
        ASSERT_NE(counter, open.end()) << where << ": tag <" << tag << ">";
        counter->second += closing ? -1 : 1;
        EXPECT_GE(counter->second, 0) << where << ": </" << counter->first << "> before <";
    }
    for (const auto& [tag, count] : open)
        EXPECT_EQ(count, 0) << where << ": <" << tag << ">";
}

TEST(DefaultEnglish, HelpPagesOpenWithTheirWordsAndAreWellFormed) {
    const char* const openings[] = {
        "Here you can select which source image you would like to use as the source for the "
        "photomosaic.",
        "Here you can set the 4 basic parameters to build the photomosaic.",
        "Here you can enhance the ready made photomosaic.",
        "Here you can manage the extra large mosaic.",
        "Here you find several app-wide settings.",
        "Here a number of auto-enhancement parameters can be set.",
        "Here you find a visual comparison between the source image colours and the library "
        "colours.",
        "Here you can select which folder from which all the valid images is used to create a "
        "new library.",
        "Here you can set the size of the library images.",
        "Here you can provide the library name and what quality you want.",
        "This is the main interface of Tessarin Zudi 2.0.",
        "Here you find the colours of the source picture and of the library on the colour plane",
    };
    LoadDefaultEnglish();
    for (int key = 1; key <= 12; ++key) {
        const std::string& page = InformationText(key);
        const std::string where = "information " + std::to_string(key);
        EXPECT_TRUE(page.starts_with(openings[key - 1])) << where;
        // Every help page must be between 190 and 1400 bytes long.
        EXPECT_GE(page.size(), 190u) << where;
        EXPECT_LE(page.size(), 1400u) << where;
        ExpectHelpPageMarkup(page, where);
    }
    // Page 2 must hold a list.
    EXPECT_NE(InformationText(2).find("<ul>"), std::string::npos);
    Texts() = {};
}

TEST(DefaultEnglish, ShippedEnglishFileIsTheBuiltInOne) {
    // The English.lan file in the Languages source folder must be byte for byte the built-in text.
    EXPECT_EQ(ReadAll(LanguagesSourceFolder() / "English.lan"), DefaultEnglishFile());
}

// ---------------------------------------------------------------------------------------------
// The shipped translations.

TEST(ShippedLanguages, HaveEveryEntryOfTheEnglishFile) {
    // Compares whether an entry is present, not what it says. Each key of all six sections up to
    // kTextEntries must be filled in a translation exactly where it is filled in English.
    const TextTables english = ParseLanguageText(DefaultEnglishFile());
    for (const char* name : {"German.lan", "French.lan"}) {
        const TextTables translated = ReadLanguageFile((LanguagesSourceFolder() / name).string());
        for (Section s : {Section::Interface, Section::Tooltips, Section::Information,
                          Section::Messages, Section::Report, Section::Poster})
            for (int key = 1; key <= kTextEntries; ++key)
                EXPECT_EQ(TableOf(translated, s)[key].empty(), TableOf(english, s)[key].empty())
                    << name << " section " << static_cast<int>(s) << " key " << key;
        for (int key = 1; key <= 12; ++key)
            ExpectHelpPageMarkup(translated.InformationTexts[key],
                                 std::string(name) + " information " + std::to_string(key));
    }
}

TEST(ShippedLanguages, KeepTheirAccents) {
    const TextTables german = ReadLanguageFile((LanguagesSourceFolder() / "German.lan").string());
    const TextTables french = ReadLanguageFile((LanguagesSourceFolder() / "French.lan").string());
    // The expected texts are written as UTF-8 bytes, so the files' accented letters must come
    // through decoding whatever encoding each file uses.
    EXPECT_EQ(german.InterfaceTexts[8],
              "Maximalgr\xC3\xB6\xC3\x9F"
              "e aufheben");
    EXPECT_EQ(german.InterfaceTexts[121],
              "Schlie\xC3\x9F"
              "en");
    EXPECT_EQ(french.InterfaceTexts[1], "Pr\xC3\xA9paration");
    EXPECT_EQ(french.InterfaceTexts[98], "Mosa\xC3\xAFque");
    EXPECT_EQ(german.PosterTexts[static_cast<int>(Poster::TileSize)],
              "Kachelgr\xC3\xB6\xC3\x9F"
              "e");
    EXPECT_EQ(french.PosterTexts[static_cast<int>(Poster::Stopped)],
              "L'affiche a \xC3\xA9t\xC3\xA9 arr\xC3\xAAt\xC3\xA9"
              "e ; rien n'a \xC3\xA9t\xC3\xA9 enregistr\xC3\xA9.");
}

// ---------------------------------------------------------------------------------------------
// Files on disk: loading, listing and selecting.

class LanguageFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes that run in parallel apart.
        // remove_all first clears anything an earlier run with the same id left behind.
        dir = fs::temp_directory_path() / ("tz-lang-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ws.LanguagesFolder = dir.string();
        // Empties the global tables, so that no test sees texts loaded by an earlier test.
        Texts() = {};
    }
    void TearDown() override {
        Texts() = {};
        fs::remove_all(dir);
    }
    fs::path dir;
    Workspace ws;
};

// A language that cannot be used never leaves empty captions: the built-in English texts are
// shown and the failure names the file.
TEST_F(LanguageFolderTest, DamagedFilesGiveTheBuiltInEnglish) {
    // The fixed seed makes the 64 KiB of garbage the same on every run.
    std::mt19937 random(12345);
    std::string garbage(1 << 16, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random());

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"byte-order mark only", "\xFF\xFE"},
        {"half a UTF-16 character", std::string("\xFF\xFE[", 3)},
        {"UTF-16 cut inside the header", Utf16Le("[Interf") + "a"},
        {"UTF-8 mark cut", "\xEF\xBB"},
        {"binary garbage", garbage},
        {"binary garbage after a UTF-16 mark", "\xFF\xFE" + garbage},
        {"binary garbage after a UTF-8 mark", "\xEF\xBB\xBF" + garbage},
    };
    for (const Case& c : cases) {
        WriteAll(dir / "Broken.lan", c.bytes);
        ws.LanguageName = "Broken";
        // The entry is set to a stale value first, so the check below proves the tables were
        // replaced by English rather than left as they were.
        Texts().InterfaceTexts[1] = "stale";
        const Status loaded = LoadLanguage(ws);
        // Every damaged file is reported as NotFound, with the file's full path as the message.
        EXPECT_EQ(loaded.kind(), ErrorKind::NotFound) << c.name;
        EXPECT_EQ(loaded.message(), (dir / "Broken.lan").string()) << c.name;
        EXPECT_EQ(InterfaceText(TextId::PreparationGroup), "Preparation") << c.name;
    }
}

TEST_F(LanguageFolderTest, ATruncatedFileKeepsItsCompleteEntries) {
    const std::string whole = Utf16Le("[Interface]\r\n1=Preparation\r\n2=Creation\r\n");
    // Cutting 7 bytes removes CR, LF and the last "n", two bytes each, plus the zero byte of the
    // "o". That leaves a half character after "Creatio", so the decoder keeps the start of the
    // entry and entry 1 stays whole.
    WriteAll(dir / "Cut.lan", whole.substr(0, whole.size() - 7));  // inside "Creation"
    ws.LanguageName = "Cut";
    // The result is ignored: only which entries survive matters here.
    LoadLanguage(ws);
    EXPECT_EQ(InterfaceText(TextId::PreparationGroup), "Preparation");
    EXPECT_TRUE(InterfaceText(TextId::CreationGroup).starts_with("Cre"));
}

TEST_F(LanguageFolderTest, LoadingReplacesAllTexts) {
    WriteAll(dir / "Test.lan", "[Interface]\r\n1=One\r\n[tooltips]\r\n2=Two\r\n");
    ws.LanguageName = "Test";
    Texts().InformationTexts[3] = "stale";
    LoadLanguage(ws);
    EXPECT_EQ(InterfaceText(TextId::PreparationGroup), "One");
    EXPECT_EQ(TooltipText(2), "Two");
    // Only the two entries of the file remain, so the stale Information entry was cleared.
    EXPECT_EQ(FilledEntries(Texts()), 2);

    const int english = FilledEntries(ParseLanguageText(DefaultEnglishFile()));
    ws.LanguageName = "Missing";
    // A missing file and, below, a folder path that names a file both fail and leave the full
    // English tables loaded.
    EXPECT_FALSE(LoadLanguage(ws));
    EXPECT_EQ(FilledEntries(Texts()), english);

    ws.LanguageName = "Test";
    ws.LanguagesFolder = (dir / "Test.lan").string();  // a file, not a folder
    EXPECT_FALSE(LoadLanguage(ws));
    EXPECT_EQ(FilledEntries(Texts()), english);
}

// Language files made before the [messages] section existed still show every message; a file's
// own messages take precedence entry by entry.
TEST_F(LanguageFolderTest, MessagesTheFileLacksAreEnglish) {
    const TextTables english = ParseLanguageText(DefaultEnglishFile());
    WriteAll(dir / "Old.lan", "[Interface]\r\n1=Eins\r\n");
    WriteAll(dir / "New.lan", "[Interface]\r\n1=Eins\r\n[Messages]\r\n2=Bild nicht geladen\r\n");
    ws.LanguageName = "Old";
    // A file without a [messages] section gets every English message.
    LoadLanguage(ws);
    for (int key = 1; key <= kMessageEntries; ++key) {
        EXPECT_FALSE(english.MessageTexts[key].empty()) << key;
        EXPECT_EQ(Texts().MessageTexts[key], english.MessageTexts[key]) << key;
    }
    ws.LanguageName = "New";
    LoadLanguage(ws);
    // The file's own entry 2 replaces the English one, while entry 1 stays English.
    EXPECT_EQ(MessageText(Message::PictureNotLoaded), "Bild nicht geladen");
    EXPECT_EQ(MessageText(Message::NoMosaic), english.MessageTexts[1]);
}

TEST_F(LanguageFolderTest, TheLanguageNameStaysInsideTheLanguagesFolder) {
    const fs::path languages = dir / "Languages";
    fs::create_directories(languages / "sub");
    WriteAll(dir / "Outside.lan", "[Interface]\r\n1=Outside\r\n");
    WriteAll(languages / "Outside", "[Interface]\r\n1=No extension\r\n");
    WriteAll(languages / "Inside.lan", "[Interface]\r\n1=Inside\r\n");
    ws.LanguagesFolder = languages.string();
    // Rejected are parent-folder steps with either slash, an absolute path, an embedded NUL byte,
    // ".." alone and even two dots inside a name. Cut at its NUL, the sixth name would read
    // "Outside", and a file of that name sits in the folder, so only the refusal keeps it from
    // loading.
    const std::string refused[] = {"../Outside",
                                   "sub/../../Outside",
                                   "..\\Outside",
                                   (dir / "Outside").string(),
                                   std::string("Outside\0x", 9),
                                   "..",
                                   "a..b"};
    for (const std::string& name : refused) {
        EXPECT_FALSE(IsPlainLanguageName(name)) << name;
        ws.LanguageName = name;
        Texts().InterfaceTexts[1] = "stale";
        EXPECT_FALSE(LoadLanguage(ws)) << name;
        EXPECT_EQ(InterfaceText(TextId::PreparationGroup), "Preparation") << name;
    }
    // Blanks, parentheses, non-ASCII bytes and a leading dot are all allowed in a name.
    for (const std::string name : {"Inside", "Deutsch (Schweiz)",
                                   "Fran\xC3\xA7"
                                   "ais",
                                   ".hidden"})
        EXPECT_TRUE(IsPlainLanguageName(name)) << name;
    ws.LanguageName = "Inside";
    LoadLanguage(ws);
    EXPECT_EQ(InterfaceText(TextId::PreparationGroup), "Inside");
}

// The same for the [report] and [poster] sections, which came later still: a file without the
// section shows every English text of it, a file with some of its entries its own and English
// for the rest.
TEST_F(LanguageFolderTest, LaterSectionsTheFileLacksAreEnglish) {
    const TextTables english = ParseLanguageText(DefaultEnglishFile());
    const struct {
        const char* Header;
        Section Part;
        int Entries;
        int Key;
        const char* Own;
    } sections[] = {{"[REPORT]", Section::Report, kReportEntries, 5, "von"},
                    {"[Poster]", Section::Poster, kPosterEntries, 24, "Anhalten"}};
    WriteAll(dir / "Old.lan", "[Interface]\r\n1=Eins\r\n[messages]\r\n1=Kein Mosaik\r\n");
    ws.LanguageName = "Old";
    LoadLanguage(ws);
    EXPECT_EQ(MessageText(Message::NoMosaic), "Kein Mosaik");
    for (const auto& s : sections) {
        for (int key = 1; key <= s.Entries; ++key) {
            EXPECT_FALSE(TableOf(english, s.Part)[key].empty()) << s.Header << key;
            EXPECT_EQ(TableOf(Texts(), s.Part)[key], TableOf(english, s.Part)[key])
                << s.Header << key;
        }
    }
    for (const auto& s : sections) {
        // The file holds a single entry of the section, so its other keys must all come out
        // English.
        WriteAll(dir / "New.lan", std::string("[Interface]\r\n1=Eins\r\n") + s.Header + "\r\n" +
                                      std::to_string(s.Key) + "=" + s.Own + "\r\n");
        ws.LanguageName = "New";
        LoadLanguage(ws);
        for (int key = 1; key <= s.Entries; ++key) {
            EXPECT_EQ(TableOf(Texts(), s.Part)[key],
                      key == s.Key ? std::string(s.Own) : TableOf(english, s.Part)[key])
                << s.Header << key;
        }
    }
    EXPECT_EQ(PosterText(Poster::Stop), "Anhalten");
    EXPECT_EQ(PosterText(Poster::Title), "Export poster");
}

// In an empty folder, Default.lan is written with the built-in English text and listed. It is
// neither selected nor loaded.
TEST_F(LanguageFolderTest, EmptyFolderGetsDefaultLan) {
    LanguageList list;
    ASSERT_TRUE(ListLanguages(ws, list).ok());
    EXPECT_EQ(list.Files, std::vector<std::string>{"Default.lan"});
    EXPECT_EQ(list.Names, std::vector<std::string>{"Default"});
    EXPECT_EQ(list.Selected, std::nullopt);  // the language in use is English, not Default
    EXPECT_EQ(ReadAll(dir / "Default.lan"), DefaultEnglishFile());
    EXPECT_EQ(FilledEntries(Texts()), 0) << "the written file is not loaded";
}

// A missing folder gives WriteFailed and an empty list, and ListLanguages must not create the
// folder.
TEST_F(LanguageFolderTest, MissingFolderIsNotCreated) {
    ws.LanguagesFolder = (dir / "absent").string();
    LanguageList list;
    const Status s = ListLanguages(ws, list);
    EXPECT_EQ(s.kind(), ErrorKind::WriteFailed);
    EXPECT_TRUE(list.Files.empty());
    EXPECT_TRUE(list.Names.empty());
    EXPECT_FALSE(fs::exists(dir / "absent"));
}

// Folder.lan would sort before every L file, so the all-L check proves that a folder named like a
// language file is not listed. Because .lan files exist, no Default.lan is written.
TEST_F(LanguageFolderTest, ListsAtMost26LanguageFiles) {
    for (int i = 0; i < 30; ++i)
        WriteAll(dir / ("L" + std::to_string(i) + ".lan"), "");
    WriteAll(dir / "notes.txt", "");
    WriteAll(dir / "Upper.LAN", "");
    fs::create_directory(dir / "Folder.lan");
    LanguageList list;
    ASSERT_TRUE(ListLanguages(ws, list).ok());
    ASSERT_EQ(list.Files.size(), kMaxLanguageFiles);
    ASSERT_EQ(list.Names.size(), kMaxLanguageFiles);
    for (size_t i = 0; i < list.Files.size(); ++i) {
        EXPECT_EQ(list.Files[i], list.Names[i] + ".lan");
        EXPECT_TRUE(list.Names[i].starts_with("L")) << list.Names[i];
    }
    EXPECT_FALSE(fs::exists(dir / "Default.lan"));
}

// Selection needs the exact name: a different letter case or a name that includes the extension
// selects nothing.
TEST_F(LanguageFolderTest, SelectsTheEntryThatMatchesLanguageNameExactly) {
    for (const char* name : {"Alpha.lan", "english.lan", "English.lan", "Zulu.lan"})
        WriteAll(dir / name, "");
    struct Case {
        const char* languageName;
        const char* shown;  // nullptr: no entry, so that choosing any entry switches to it
    };
    const Case cases[] = {{"English", "English"},
                          {"english", "english"},
                          {"Zulu", "Zulu"},
                          {"ENGLISH", nullptr},
                          {"English.lan", nullptr}};
    for (const Case& c : cases) {
        ws.LanguageName = c.languageName;
        LanguageList list;
        ASSERT_TRUE(ListLanguages(ws, list).ok());
        // Sorted by name, letter case aside.
        ASSERT_EQ(list.Names, (std::vector<std::string>{"Alpha", "English", "english", "Zulu"}));
        if (c.shown)
            EXPECT_EQ(list.Names[list.Selected.value()], c.shown) << c.languageName;
        else
            EXPECT_EQ(list.Selected, std::nullopt) << c.languageName;
    }
}

// The first listed name is the written Default. Selecting it stores the setting through the writer
// callback and calls the apply callback after the English texts are loaded. It then informs the
// user that a restart is needed.
TEST_F(LanguageFolderTest, SelectingDefaultLoadsEnglishAndStoresTheSetting) {
    testing::RecordingFrontEnd frontEnd;
    ws.Front = &frontEnd;
    LanguageList list;
    ASSERT_TRUE(ListLanguages(ws, list).ok());

    std::vector<std::string> written;
    std::string captionWhenApplied;
    const Status s = ShownBy(
        frontEnd,
        SelectLanguage(
            ws, list.Names.front(),
            [&](const std::string& section, const std::string& key, const std::string& value) {
                written = {section, key, value};
                return Status::Ok();
            },
            [&] { captionWhenApplied = PadCaption(InterfaceText(TextId::PreparationGroup)); }));

    EXPECT_TRUE(s.ok());
    EXPECT_EQ(ws.LanguageName, "Default");
    EXPECT_EQ(written, (std::vector<std::string>{"Settings", "Language", "Default"}));
    // The padded caption shows that the texts were loaded before the apply callback ran.
    EXPECT_EQ(captionWhenApplied, " Preparation ");
    EXPECT_TRUE(frontEnd.Warnings.empty());
    EXPECT_EQ(frontEnd.Informations,
              std::vector<std::string>{"You need to restart the application to apply the language "
                                       "change."});
}

// A writer that fails makes SelectLanguage return that failure, but the language is still switched
// and its texts are loaded.
TEST_F(LanguageFolderTest, ALanguageIsSwitchedEvenWhenTheSettingCannotBeWritten) {
    WriteAll(dir / "Test.lan", "[Interface]\n1=One\n");
    const Status s = SelectLanguage(ws, "Test",
                                    [](const std::string&, const std::string&, const std::string&) {
                                        return Status::Error(ErrorKind::WriteFailed, "read-only");
                                    },
                                    {});
    EXPECT_EQ(s.kind(), ErrorKind::WriteFailed);
    EXPECT_EQ(ws.LanguageName, "Test");
    EXPECT_EQ(InterfaceText(TextId::PreparationGroup), "One");
}

// An empty name gives InvalidArgument and writes nothing. It informs no one and keeps the
// workspace's language name, which is "English" here.
TEST_F(LanguageFolderTest, NoSelectedEntryChangesNothing) {
    testing::RecordingFrontEnd frontEnd;
    ws.Front = &frontEnd;
    bool wrote = false;
    const Status s = ShownBy(
        frontEnd, SelectLanguage(ws, "",
                                 [&](const std::string&, const std::string&, const std::string&) {
                                     wrote = true;
                                     return Status::Ok();
                                 },
                                 {}));
    EXPECT_EQ(s.kind(), ErrorKind::InvalidArgument);
    EXPECT_EQ(ws.LanguageName, "English");
    EXPECT_FALSE(wrote);
    EXPECT_TRUE(frontEnd.Informations.empty());
}

TEST(Captions, PadAndColon) {
    struct Case {
        std::string text, padded, colon;
    };
    // PadCaption puts one blank on each side, even of an empty text, which gives two blanks.
    // ColonCaption appends a colon with no blank before it.
    const Case cases[] = {{"Preparation", " Preparation ", "Preparation:"},
                          {"", "  ", ":"},
                          {"Gr\xC3\xB6\xC3\x9F"
                           "e",
                           " Gr\xC3\xB6\xC3\x9F"
                           "e ",
                           "Gr\xC3\xB6\xC3\x9F"
                           "e:"}};
    for (const Case& c : cases) {
        EXPECT_EQ(PadCaption(c.text), c.padded);
        EXPECT_EQ(ColonCaption(c.text), c.colon);
    }
    // An entry with blanks around it is trimmed first, then padded once.
    const TextTables tables = ParseLanguageText("[Interface]\n1=  Preparation  \n");
    EXPECT_EQ(PadCaption(tables.InterfaceTexts[1]), " Preparation ");
}

}  // namespace
}  // namespace tz
