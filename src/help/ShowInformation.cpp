/*
 * Maps a window and a control name to the number of its information text through a fixed table,
 * then fetches that text in the current language. The search is linear and matches both fields.
 * Names such as QuestionBtn and EnhanceGroup occur in more than one window, so the name alone
 * would be ambiguous.
 */
#include "help/ShowInformation.h"

#include <array>

#include "lang/Texts.h"

namespace tz {
namespace {

struct InformationLink {
    HelpWindow Window;
    const char* Control;
    int Text;
};

// The print options window's groups (OrientationGroup, PositionGroup) have no text.
constexpr std::array<InformationLink, 12> kLinks{{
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
}};

}  // namespace

int InformationTextNumber(HelpWindow window, std::string_view control) {
    for (const InformationLink& link : kLinks) {
        // The first match wins. No entry names PrintOptions, so every print options control gives
        // 0.
        if (link.Window == window && control == link.Control) return link.Text;
    }
    return 0;
}

std::string ShowInformation(HelpWindow window, std::string_view control) {
    return InformationText(InformationTextNumber(window, control));  // 0 reads as empty
}

}  // namespace tz
