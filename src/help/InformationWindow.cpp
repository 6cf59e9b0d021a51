/*
 * Computes the information window's width and decides which mouse positions open it or show the
 * hand cursor. It also gives the window's caption and screen position for each kind of opener.
 * Every pixel distance except the caption-strip test goes through ScaleSizeBy with the window's
 * scale factor. Captions come from the current language's interface texts.
 */
#include "help/InformationWindow.h"

#include "base/ScaleSize.h"
#include "base/TextUtil.h"
#include "lang/Texts.h"

namespace tz {

// Both tests are strict: 400 characters give 500, while exactly 350 gives 350 and exactly 650
// gives 500.
int InformationBaseWidth(size_t length) {
    if (length > 650) return 650;
    if (length > 350) return 500;
    return 350;
}

int InformationWindowWidth(std::string_view info, double scaleFactor) {
    return ScaleSizeBy(InformationBaseWidth(CharacterCount(info)), scaleFactor);
}

// This test uses the raw Y, unlike the question-mark test below.
bool GroupBoxClickOpensInformation(int y) {
    return y < 20;
}

bool OverQuestionMark(int x, int y, double scaleFactor) {
    // All four bounds are inclusive, so a point on the scaled edge still counts as over the mark.
    return ScaleSizeBy(10, scaleFactor) <= x && x <= ScaleSizeBy(30, scaleFactor) && 0 <= y &&
           y <= ScaleSizeBy(20, scaleFactor);
}

std::string GroupInformationCaption(std::string_view groupCaption) {
    std::string caption = InterfaceText(TextId::InformationOn);
    caption += ' ';
    caption += groupCaption;
    return caption;
}

std::string MainInformationCaption() {
    return InterfaceText(TextId::InformationOnMainInterface);
}

std::string ToolsInformationCaption() {
    return InterfaceText(TextId::InformationOnColourMatch);
}

WindowPosition GroupInformationPosition(int originX, int originY, double scaleFactor) {
    const int offset = ScaleSizeBy(24, scaleFactor);
    return {originX + offset, originY + offset};
}

WindowPosition PrintGroupInformationPosition(int originX, int originY, int printWindowWidth,
                                             int mainWindowWidth, double scaleFactor) {
    WindowPosition position = GroupInformationPosition(originX, originY, scaleFactor);
    // Example: left 900 with a 300-wide print window and a 1000-wide main window gives 1200 >
    // 1000, so the left moves to 600.
    if (position.Left + printWindowWidth > mainWindowWidth) position.Left -= printWindowWidth;
    return position;
}

WindowPosition MainQuestionPosition(int mainLeft, int mainTop, double scaleFactor) {
    return {mainLeft + ScaleSizeBy(250, scaleFactor), mainTop + ScaleSizeBy(60, scaleFactor)};
}

WindowPosition ToolsQuestionPosition(int toolsLeft, int toolsTop, int questionBtnLeft,
                                     int questionBtnTop, int informationWidth, double scaleFactor) {
    // Subtracting the width puts the window's right edge at the button's left, so the window opens
    // beside the button rather than over it.
    return {toolsLeft + questionBtnLeft - informationWidth,
            toolsTop + questionBtnTop + ScaleSizeBy(40, scaleFactor)};
}

}  // namespace tz
