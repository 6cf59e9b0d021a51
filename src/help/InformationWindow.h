#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tz {

// The information window's own font: Tahoma, 11 pixels high at 96 dots per inch, scaled with
// the window.
inline constexpr const char* kInformationFontFamily = "Tahoma";
inline constexpr int kInformationFontHeight = 11;

// Design width of the information window for a text of `length` characters: 650 above 650
// characters, 500 above 350, else 350.
int InformationBaseWidth(size_t length);

// Client width of the information window for the text `info`: the base width of its length in
// characters, scaled by `scaleFactor`. The window takes the height of its page laid out at this
// width, so that the text shows whole with no empty band below it.
int InformationWindowWidth(std::string_view info, double scaleFactor);

// ---- Openers ----------------------------------------------------------------------------------

struct WindowPosition {
    int Left = 0;
    int Top = 0;
};

// A mouse press on a group box opens the information window only on its caption strip: client
// Y (not scaled) below 20.
bool GroupBoxClickOpensInformation(int y);

// The hand cursor shows over a group box's question mark: ScaleSize(10) <= X <= ScaleSize(30)
// and 0 <= Y <= ScaleSize(20).
bool OverQuestionMark(int x, int y, double scaleFactor);

// Caption after a click on a group box: interface text 106, a blank, the group's caption.
std::string GroupInformationCaption(std::string_view groupCaption);
// Caption for the main window's "?" item (interface text 107) and for the tools window's
// question buttons (interface text 245).
std::string MainInformationCaption();
std::string ToolsInformationCaption();

// Group boxes of the main, new-library and tools windows: the group box's client origin on the
// screen plus ScaleSize(24) in both directions.
WindowPosition GroupInformationPosition(int originX, int originY, double scaleFactor);

// Group boxes of the print options window: as above, but when the window would reach past the
// main window's width (X + print options window width > main window width), it moves left by
// the print options window's width.
WindowPosition PrintGroupInformationPosition(int originX, int originY, int printWindowWidth,
                                             int mainWindowWidth, double scaleFactor);

// The main window's "?" item: main window left + ScaleSize(250), top + ScaleSize(60).
WindowPosition MainQuestionPosition(int mainLeft, int mainTop, double scaleFactor);

// Both question buttons of the tools window: from `QuestionBtn`'s place, left of it by the
// information window's width and ScaleSize(40) below its top.
WindowPosition ToolsQuestionPosition(int toolsLeft, int toolsTop, int questionBtnLeft,
                                     int questionBtnTop, int informationWidth, double scaleFactor);

}  // namespace tz
