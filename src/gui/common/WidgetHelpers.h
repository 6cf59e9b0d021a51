#pragma once

#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <QToolButton>

#include "gui/common/Icons.h"
#include "workspace/Workspace.h"

namespace tz {

// Controls carry the names the program speaks of, so code and tests find them by name.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A label; bold for the captions beside the image buttons.
QLabel* MakeLabel(const char* name, const QString& text, bool bold = false);

// A horizontal scroll bar with the range and position of a Workspace bar.
QScrollBar* MakeBar(const char* name, const BarValue& value, int smallStep, int largeStep);

// A flat button showing one of the program's images at `side` pixels.
QToolButton* MakeImageButton(const char* name, IconKind icon, int side);

// Places a window at `topLeft` (of its frame), moved and, where it can be, shrunk so that it lies
// inside the available area of its screen: never partly off the screen with its title and menus,
// whatever the screen's size and scale.
void PlaceInsideScreen(QWidget* window, QPoint topLeft);

// Places a shown window (its frame known) centred on `owner`, as far as the screen allows.
void CentreInsideScreen(QWidget* window, const QWidget& owner);

// A window a command shows: shown, raised above the others and given the focus, so that it never
// stays hidden behind the main window.
void BringToFront(QWidget* window);

// A window a command toggles: hidden when it is the active window already, else brought to the
// front as above.
void ToggleInFront(QWidget* window);

// A tooltip that shows `text` as it is: text that looks like markup (which could name pictures
// to load) is escaped.
QString PlainToolTip(const QString& text);

// A label in the warning colour of the current style (a red that stands out from its ground,
// light or dark) when `warning`, else in the style's own text colour, following later changes of
// style.
void ShowAsWarning(QLabel* label, bool warning);

// A menu caption with a keyboard mnemonic on its first letter (Alt+letter opens it); an "&" of
// the text itself stays an "&".
QString WithMnemonic(const QString& caption);

// The wait cursor over the whole program for the guard's lifetime: a long operation is under way
// (the windows stay live, as it lets messages run).
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

inline QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace tz
