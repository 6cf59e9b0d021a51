/*
 * Small widget builders and window-placement helpers shared by the program's windows. The Make
 * functions create a widget, give it an object name through Named and set its first state.
 * PlaceInsideScreen shrinks and moves a top-level window so its frame stays in the screen's
 * available area, and CentreInsideScreen works through it. WaitCursor pushes and pops Qt's
 * override cursor.
 */
#include "gui/common/WidgetHelpers.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QTextDocument>
#include <QWindow>
#include <algorithm>

namespace tz {

QLabel* MakeLabel(const char* name, const QString& text, bool bold) {
    auto* label = Named(new QLabel(text), name);
    // Captions come from language files: shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QScrollBar* MakeBar(const char* name, const BarValue& value, int smallStep, int largeStep) {
    auto* bar = Named(new QScrollBar(Qt::Horizontal), name);
    // Range before value, or a new bar's default range could clamp the position.
    bar->setRange(value.Min, value.Max);
    bar->setValue(value.Position);
    bar->setSingleStep(smallStep);
    bar->setPageStep(largeStep);
    return bar;
}

QToolButton* MakeImageButton(const char* name, IconKind icon, int side) {
    auto* button = Named(new QToolButton, name);
    button->setIcon(MakeIcon(icon));
    button->setIconSize(QSize(side, side));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QString PlainToolTip(const QString& text) {
    // Text Qt would not take as markup comes back unchanged; otherwise it is escaped and wrapped
    // in a paragraph so it still renders as rich text, e.g. "a<b>c" becomes "<p>a&lt;b&gt;c</p>".
    if (!Qt::mightBeRichText(text)) return text;
    return "<p>" + text.toHtmlEscaped() + "</p>";
}

void ShowAsWarning(QLabel* label, bool warning) {
    if (!warning) {
        label->setPalette(QPalette());  // nothing of its own: the style's colours
        return;
    }
    const bool darkGround = QApplication::palette().color(QPalette::Window).lightness() < 128;
    QPalette palette;
    palette.setColor(QPalette::WindowText, darkGround ? QColor(255, 110, 110) : QColor(192, 0, 0));
    label->setPalette(palette);
}

QString WithMnemonic(const QString& caption) {
    QString escaped = caption;
    escaped.replace('&', "&&");
    // "R&D" becomes "&R&&D"; an empty caption stays empty rather than becoming a lone "&".
    return escaped.isEmpty() ? escaped : '&' + escaped;
}

namespace {

// The frame (title bar, borders) around the client area, as far as it is known yet: the window
// system's figure where there is one, since the widget's own lags behind (after full screen).
QSize FrameSize(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (!handle) return window->frameGeometry().size() - window->size();
    const QMargins margins = handle->frameMargins();
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

}  // namespace

void PlaceInsideScreen(QWidget* window, QPoint topLeft) {
    const QScreen* screen = window->screen();
    if (!screen) {
        window->move(topLeft);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize frame = FrameSize(window);
    // The window is only ever shrunk, and never below its minimum size hint.
    const QSize fitting = (area.size() - frame).expandedTo(window->minimumSizeHint());
    window->resize(window->size().boundedTo(fitting));
    const QSize outer = window->size() + frame;
    // right() is the last pixel, hence the +1: with an area 1920 wide from 0 and an outer width of
    // 800, a left of 1500 becomes 1120. The max keeps the bound valid when the window is wider
    // than the area, pinning it to the left edge.
    const int x = std::clamp(topLeft.x(), area.left(),
                             std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(topLeft.y(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - outer.height()));
    window->move(x, y);
}

void CentreInsideScreen(QWidget* window, const QWidget& owner) {
    const QRect frame = window->frameGeometry();
    // Owner centre minus own centre is the shift that aligns them, added to the current top-left.
    PlaceInsideScreen(window, owner.frameGeometry().center() - frame.center() + frame.topLeft());
}

void BringToFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

void ToggleInFront(QWidget* window) {
    // A window that is visible but not active is brought forward rather than hidden.
    if (window->isVisible() && window->isActiveWindow()) {
        window->hide();
        return;
    }
    BringToFront(window);
}

WaitCursor::WaitCursor() {
    // Calls nest: each guard pushes one cursor, and its destructor pops one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

}  // namespace tz
