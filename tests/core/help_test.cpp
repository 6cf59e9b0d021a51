/*
 * Checks the help pieces: the HTML page built around an information text, the filter that lets
 * only four tags through, UTF-8 character stepping, the window width chosen from a text's length,
 * where clicks and the hand cursor open help and where help windows appear, which text each
 * control shows, and the about window's version text, width and file names. Tests that read
 * captions or texts create an EnglishTexts first, which loads the built-in English texts and
 * clears them when it goes out of scope. Most tests are tables of inputs and expected outputs
 * checked in a loop, with the input streamed into the failure message.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/TextUtil.h"
#include "help/AboutWindow.h"
#include "help/InformationMarkup.h"
#include "help/InformationPage.h"
#include "help/InformationWindow.h"
#include "help/ShowInformation.h"
#include "lang/Captions.h"
#include "lang/DefaultEnglish.h"
#include "lang/Texts.h"
#include "update/Version.h"

namespace tz {
namespace {

// The built-in English texts for the length of a test.
class EnglishTexts {
  public:
    EnglishTexts() { LoadDefaultEnglish(); }
    // Clearing on destruction keeps a test's texts, including any it overwrote, from reaching the
    // next test.
    ~EnglishTexts() { Texts() = {}; }
};

// Joins count copies of piece; a count of zero or less gives an empty string.
std::string Repeat(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// ---- The page --------------------------------------------------------------------------------

TEST(InformationPage, IsFiveLinesAroundTheText) {
    // At scale 1.0 the font size is 0.800em and the text sits untouched on its own line; every
    // line, the last one included, ends in CR LF.
    const std::string page = BuildInformationPage("Pick a <i>picture</i>.<br>", 1.0);
    EXPECT_EQ(page,
              "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title></title>\r\n"
              "</head><body bgColor=#FAFAFA>\r\n"
              "<div style=\"font-family: Segoe UI, Helvetica, sans-serif; font-size: 0.800em; "
              "color: #1F2933\">\r\n"
              "Pick a <i>picture</i>.<br>\r\n"
              "</div></body></html>\r\n");
}

TEST(InformationPage, KeepsTheTextUnchangedEvenWhenEmpty) {
    // Scale 1.5 gives 0.980em; an empty text still gets its own line, so two CR LF follow each
    // other before the closing div.
    const std::string page = BuildInformationPage("", 1.5);
    EXPECT_NE(page.find("font-size: 0.980em; color: #1F2933\">\r\n\r\n</div>"), std::string::npos)
        << page;
}

// Tags are matched without regard to case and rewritten in lower case, and self-closed br forms
// become plain br; a tag with attributes, an unknown name, no closing bracket or extra characters
// is shown as text with its angle brackets escaped. A bare ampersand becomes &amp; unless it
// starts a named or numeric reference, and an overlong name or an eight-digit number does not
// count as one. References already escaped pass unchanged.
TEST(InformationMarkup, KeepsTheFourTagsAndShowsEverythingElseAsText) {
    const struct {
        const char* info;
        const char* markup;
    } cases[] = {
        {"Plain text, 100% sure.", "Plain text, 100% sure."},
        {"<ul><li><i>Tile</i> size</li></ul>A<br>B", "<ul><li><i>Tile</i> size</li></ul>A<br>B"},
        {"<UL><Li>x</LI></uL><BR/><br />", "<ul><li>x</li></ul><br><br>"},
        {"&eacute; &#233; &#xE9; &amp;", "&eacute; &#233; &#xE9; &amp;"},
        {"Tom & Jerry &; &#; &#x; &1; &# 12;",
         "Tom &amp; Jerry &amp;; &amp;#; &amp;#x; &amp;1; &amp;# 12;"},
        {"a < b > c", "a &lt; b &gt; c"},
        {"<img src=\"/dev/zero\">", "&lt;img src=\"/dev/zero\"&gt;"},
        {"<IMG SRC=fifo>", "&lt;IMG SRC=fifo&gt;"},
        {"<table><tr><td><table>", "&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;table&gt;"},
        {"<link rel=stylesheet href=x.css>", "&lt;link rel=stylesheet href=x.css&gt;"},
        {"<i style=\"background-image: url(/dev/zero)\">x</i>",
         "&lt;i style=\"background-image: url(/dev/zero)\"&gt;x</i>"},
        {"<a href=\"file:///etc/passwd\">x</a>",
         "&lt;a href=\"file:///etc/passwd\"&gt;x&lt;/a&gt;"},
        {"<li onclick=x>", "&lt;li onclick=x&gt;"},
        {"<ul", "&lt;ul"},
        {"<br/ >", "&lt;br/ &gt;"},
        {"</br/>", "&lt;/br/&gt;"},
        {"<!-- x -->", "&lt;!-- x --&gt;"},
        {"<<i>>", "&lt;<i>&gt;"},
        {"&lt;img src=x&gt;", "&lt;img src=x&gt;"},
        {"&#60;img src=x&#62;", "&#60;img src=x&#62;"},
        {"&aVeryLongNameThatIsNoCharacterReference;",
         "&amp;aVeryLongNameThatIsNoCharacterReference;"},
        {"&#12345678;", "&amp;#12345678;"},
        {"", ""},
    };
    // Each filtered text must also appear as the page's text line, so BuildInformationPage puts
    // the text through the same filter.
    for (const auto& c : cases) {
        EXPECT_EQ(InformationMarkup(c.info), c.markup) << c.info;
        const std::string page = BuildInformationPage(c.info, 1.0);
        EXPECT_NE(page.find(std::string("\r\n") + c.markup + "\r\n</div>"), std::string::npos)
            << c.info;
    }
}

// Texts 1 to 11 must already be in the form the filter produces, so filtering them changes
// nothing.
TEST(InformationMarkup, TheBuiltInTextsAreUnchanged) {
    const EnglishTexts english;
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(InformationMarkup(InformationText(n)), InformationText(n)) << n;
}

TEST(InformationPage, FontSizeIsTheRootOfTheScaleTimesPointEight) {
    const struct {
        double scale;
        const char* size;
    } cases[] = {{1.0, "0.800"}, {1.5, "0.980"}, {1.25, "0.894"},
                 {2.0, "1.131"}, {4.0, "1.600"}, {0.0, "0.000"}};
    for (const auto& c : cases)
        EXPECT_EQ(InformationFontSize(c.scale), c.size) << c.scale;
}

// The lowest byte becomes the first pair after the hash and the top byte is dropped: 0x123456
// reads as 56, 34, 12, and 0xFF0A0B0C gives #0C0B0A.
TEST(InformationPage, ColourIsRedGreenBlueFromTheLowestByte) {
    const struct {
        uint32_t colour;
        const char* html;
    } cases[] = {{0xFAFAFA, "#FAFAFA"}, {0x0000FF, "#FF0000"}, {0xFF0000, "#0000FF"},
                 {0x123456, "#563412"}, {0x000000, "#000000"}, {0xFF0A0B0C, "#0C0B0A"}};
    for (const auto& c : cases)
        EXPECT_EQ(HtmlColour(c.colour), c.html) << std::hex << c.colour;
}

// ---- Characters ------------------------------------------------------------------------------

TEST(TextUtil, NextCharacterEndStepsOverWholeCharacters) {
    // NextCharacterEnd returns the offset after the character at start: a whole two-, three- or
    // four-byte UTF-8 sequence, but only one byte when the sequence is cut off, broken or begins
    // with a continuation byte, so the stepping loop below still ends on such input.
    const struct {
        std::string text;
        size_t start, end;
    } cases[] = {
        {"ab", 0, 1},           {"\xC3\xA4x", 0, 2},
        {"\xE2\x82\xAC", 0, 3}, {"\xF0\x9F\x98\x80", 0, 4},
        {"\xC3", 0, 1},       // cut off: one byte
        {"\xE2\x82x", 0, 1},  // broken sequence: one byte
        {"\xA4x", 0, 1},      // stray continuation byte
        {"x\xC3\xA4", 1, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextCharacterEnd(c.text, c.start), c.end) << c.text.size() << " " << c.start;
        // Forward steps count the same characters as CharacterCount.
        size_t count = 0;
        // If a step ever stayed in place this loop would not end; the count of steps must equal
        // CharacterCount.
        for (size_t at = 0; at < c.text.size(); at = NextCharacterEnd(c.text, at))
            ++count;
        EXPECT_EQ(count, CharacterCount(c.text)) << c.text.size();
    }
}

// ---- Window size -----------------------------------------------------------------------------

TEST(InformationWindowSize, WidthFollowsTheLengthInCharacters) {
    // Three base widths by length in characters: up to 350 gives 350, up to 650 gives 500, longer
    // gives 650.
    const struct {
        size_t length;
        int width;
    } cases[] = {{0, 350}, {350, 350}, {351, 500}, {650, 500}, {651, 650}, {5000, 650}};
    for (const auto& c : cases)
        EXPECT_EQ(InformationBaseWidth(c.length), c.width) << c.length;

    // 351 two-byte characters are 702 bytes: still the middle width, scaled with the window.
    const struct {
        std::string info;
        double scale;
        int width;
    } texts[] = {{Repeat("\xC3\xA4", 351), 1.0, 500},
                 {Repeat("\xC3\xA4", 351), 1.5, 750},
                 {"", 1.25, 438},  // 437.5, halves to even
                 {std::string(651, 'a'), 1.0, 650}};
    // InformationWindowWidth counts characters, picks the base width, multiplies by the scale and
    // rounds halves to even, so 500 x 1.5 = 750.
    for (const auto& t : texts)
        EXPECT_EQ(InformationWindowWidth(t.info, t.scale), t.width)
            << t.info.size() << " at " << t.scale;
}

// ---- Openers ---------------------------------------------------------------------------------

TEST(InformationOpeners, OnlyTheCaptionStripOpensTheWindow) {
    // Only y from 0 to 19, the top 20 pixels of a group box, opens help; this check takes no
    // scale.
    const struct {
        int y;
        bool opens;
    } cases[] = {{0, true}, {5, true}, {19, true}, {20, false}, {25, false}, {200, false}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupBoxClickOpensInformation(c.y), c.opens) << c.y;
}

// The hand shows over a square from 10 to 30 times the scale across and 0 to 20 times the scale
// down, both ends included: at 1.5 that is x 15 to 45 and y 0 to 30.
TEST(InformationOpeners, HandCursorOverTheQuestionMark) {
    const struct {
        int x, y;
        double scale;
        bool hand;
    } cases[] = {
        {10, 0, 1.0, true},  {30, 20, 1.0, true},  {20, 10, 1.0, true},  {9, 5, 1.0, false},
        {31, 5, 1.0, false}, {15, 21, 1.0, false}, {15, -1, 1.0, false}, {15, 30, 1.5, true},
        {45, 30, 1.5, true}, {46, 0, 1.5, false},  {14, 0, 1.5, false},  {15, 31, 1.5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverQuestionMark(c.x, c.y, c.scale), c.hand)
            << c.x << "," << c.y << " " << c.scale;
}

// The group position adds 24 x scale to both coordinates. The print variant does the same, but
// when left plus the third argument passes the fourth it subtracts the third: 177 + 24 = 201, 201
// + 300 = 501 > 500, so 201 - 300 = -99. Main adds 250 and 60 times the scale. Tools gives left =
// first + third - fifth and top = second + fourth + 40 x scale: 400 + 300 - 350 = 350 and 100 + 50
// + 40 = 190.
TEST(InformationOpeners, Positions) {
    const struct {
        WindowPosition got;
        WindowPosition want;
        const char* what;
    } cases[] = {
        {GroupInformationPosition(100, 200, 1.0), {124, 224}, "group"},
        {GroupInformationPosition(100, 200, 1.5), {136, 236}, "group at 1.5"},
        {GroupInformationPosition(-50, 0, 1.25), {-20, 30}, "group at 1.25"},
        {PrintGroupInformationPosition(100, 200, 300, 500, 1.0), {124, 224}, "print, fits"},
        {PrintGroupInformationPosition(176, 200, 300, 500, 1.0), {200, 224}, "print, just fits"},
        {PrintGroupInformationPosition(177, 200, 300, 500, 1.0), {-99, 224}, "print, moves left"},
        {PrintGroupInformationPosition(300, 10, 300, 500, 2.0), {48, 58}, "print at 2.0"},
        {MainQuestionPosition(10, 20, 1.0), {260, 80}, "main ?"},
        {MainQuestionPosition(10, 20, 1.5), {385, 110}, "main ? at 1.5"},
        {ToolsQuestionPosition(400, 100, 300, 50, 350, 1.0), {350, 190}, "tools ?"},
        {ToolsQuestionPosition(400, 100, 300, 50, 525, 1.5), {175, 210}, "tools ? at 1.5"},
    };
    // WindowPosition is compared field by field so a failure names the wrong coordinate.
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.Left, c.want.Left) << c.what;
        EXPECT_EQ(c.got.Top, c.want.Top) << c.what;
    }
}

TEST(InformationOpeners, Captions) {
    EnglishTexts english;
    // The padded name appears unchanged after "Information on ", hence two spaces after "on" and
    // one at the end.
    EXPECT_EQ(GroupInformationCaption(PadCaption("Preparation")), "Information on  Preparation ");
    EXPECT_EQ(MainInformationCaption(), "Information on main interface");
    EXPECT_EQ(ToolsInformationCaption(), "Information on colour match");
}

TEST(ShowInformation, EachControlHasItsText) {
    const struct {
        HelpWindow window;
        const char* control;
        int text;
    } cases[] = {
        {HelpWindow::Main, "PrepGroup", 1},
        {HelpWindow::Main, "CreateGroup", 2},
        {HelpWindow::Main, "EnhanceGroup", 3},
        {HelpWindow::Main, "AutoGroup", 4},
        {HelpWindow::Main, "QuestionBtn", 11},
        {HelpWindow::Tools, "GeneralGroup", 5},
        {HelpWindow::Tools, "EnhanceGroup", 6},
        {HelpWindow::Tools, "QuestionBtn", 7},
        {HelpWindow::Tools, "QuestionBtn2", 12},
        {HelpWindow::NewLibrary, "FolderGroup", 8},
        {HelpWindow::NewLibrary, "LibSizeGroup", 9},
        {HelpWindow::NewLibrary, "LibNameGroup", 10},
        {HelpWindow::PrintOptions, "OrientationGroup", 0},
        {HelpWindow::PrintOptions, "PositionGroup", 0},
        {HelpWindow::Main, "GeneralGroup", 0},  // a group of another window
        {HelpWindow::Tools, "PrepGroup", 0},
        {HelpWindow::Main, "prepgroup", 0},  // names compare exactly
        {HelpWindow::Main, "", 0},
    };
    // Number 0 means the control has no text: the print options groups, a control asked for under
    // another window, a name differing only in case, and an empty name.
    for (const auto& c : cases)
        EXPECT_EQ(InformationTextNumber(c.window, c.control), c.text) << c.control;
}

// ShowInformation returns the text the text table holds when it is called, so a change to the
// table after loading shows on the next call.
TEST(ShowInformation, ReadsTheCurrentTextsAtThatMoment) {
    EnglishTexts english;
    EXPECT_EQ(ShowInformation(HelpWindow::Main, "PrepGroup"), InformationText(1));
    EXPECT_FALSE(ShowInformation(HelpWindow::Main, "PrepGroup").empty());
    EXPECT_EQ(ShowInformation(HelpWindow::PrintOptions, "OrientationGroup"), "");
    EXPECT_EQ(ShowInformation(HelpWindow::Tools, "QuestionBtn2"), InformationText(12));
    EXPECT_FALSE(InformationText(12).empty());

    // Slot 7 serves text number 7, the one the tools window's QuestionBtn shows.
    Texts().InformationTexts[7] = "<p>Neu geladen</p>";
    EXPECT_EQ(ShowInformation(HelpWindow::Tools, "QuestionBtn"), "<p>Neu geladen</p>");
}

TEST(ShowInformation, AMissingTextOpensTheNarrowestWindow) {
    EnglishTexts english;
    const std::string info = ShowInformation(HelpWindow::PrintOptions, "PositionGroup");
    // An empty text has length 0, so the base width is 350 and 350 x 1.5 = 525.
    EXPECT_EQ(InformationWindowWidth(info, 1.5), 525);
}

// ---- About window ----------------------------------------------------------------------------

TEST(AboutWindow, VersionText) {
    const struct {
        const char* version;
        const char* text;
    } cases[] = {
        {"2.0.3.9", "v2.0 build 9"},    {"2.0.3.1234", "v2.0 build 123"},
        {"10.2.3.45", "v1.2 build 45"}, {"2.0.3", "v2.0 build "},
        {"2.0", "v2. build "},          {"", "v. build "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionText(c.version), c.text) << c.version;
    // The caption adds " (64 bit)" to the version the program reports, so this expectation must
    // change with that version.
    EXPECT_EQ(AboutVersionCaption(), "v2.0 build 9 (64 bit)");
}

TEST(AboutWindow, WidthKeepsThePictureProportions) {
    const struct {
        int height, imageWidth, imageHeight, width;
    } cases[] = {
        {167, 1500, 501, 500}, {167, 1500, 500, 501}, {3, 5, 2, 8},
        {5, 1, 2, 2},          {1, 9, 2, 4},  // 7.5, 2.5 and 4.5 go to even
        {167, 0, 0, 500},                     // no picture: design proportions
    };
    // Width is height x imageWidth / imageHeight rounded half to even: 167 x 1500 / 501 = 500
    // exactly, 3 x 5 / 2 = 7.5 gives 8, 5 x 1 / 2 = 2.5 gives 2; a zero picture size gives 500 at
    // height 167.
    for (const auto& c : cases)
        EXPECT_EQ(AboutClientWidth(c.height, c.imageWidth, c.imageHeight), c.width) << c.height;
}

// The help file is named inside the given folder after a slash, with the extension chosen by
// document kind; the address caption drops the scheme and a trailing slash, and an empty address
// stays empty.
TEST(AboutWindow, HelpDocumentsAndMakerAddress) {
    EXPECT_EQ(HelpDocumentFile("/opt/tz", HelpDocument::Chm), "/opt/tz/Tessarin Zudi Help.chm");
    EXPECT_EQ(HelpDocumentFile("/opt/tz", HelpDocument::Pdf), "/opt/tz/Tessarin Zudi Help.pdf");
    EXPECT_EQ(MakerAddressCaption("https://www.qvr.example"), "www.qvr.example");
    EXPECT_EQ(MakerAddressCaption("www.qvr.example/"), "www.qvr.example");
    EXPECT_EQ(MakerAddressCaption(""), "");
}

}  // namespace
}  // namespace tz
