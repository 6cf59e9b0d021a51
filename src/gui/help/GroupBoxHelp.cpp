/*
 * Adds a drawn question mark to a group box's caption and turns presses on the caption strip into
 * a callback. AttachGroupHelp places the mark as a child label that mouse events pass through,
 * pads the caption and turns on mouse tracking. It installs a GroupHelpFilter owned by the group,
 * which switches the cursor on moves and consumes presses that GroupBoxClickOpensInformation
 * accepts.
 */
#include "gui/help/GroupBoxHelp.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "base/ScaleSize.h"
#include "help/InformationWindow.h"

namespace tz {
namespace {

// The question mark: a blue disc with a white "?", `side` pixels square.
QPixmap QuestionMarkPixmap(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2F, 0x6F, 0xC0));
    // Inset by half a pixel so the antialiased edge is not cut by the pixmap border.
    painter.drawEllipse(QRectF(0.5, 0.5, side - 1.0, side - 1.0));
    QFont font = painter.font();
    font.setBold(true);
    // Integer arithmetic: side 14 gives a 10-pixel glyph.
    font.setPixelSize(side * 3 / 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

class GroupHelpFilter : public QObject {
  public:
    GroupHelpFilter(QGroupBox* group, std::function<void(QGroupBox*)> open)
        : QObject(group), group_(group), open_(std::move(open)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != group_) return false;
        if (event->type() == QEvent::MouseButtonPress) {
            const QPointF at = static_cast<QMouseEvent*>(event)->position();
            if (GroupBoxClickOpensInformation(static_cast<int>(at.y()))) {
                open_(group_);
                // Consumed, so the group box does not also act on this press.
                return true;
            }
        } else if (event->type() == QEvent::MouseMove) {
            // Moves arrive without a button held only because mouse tracking is on.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (OverQuestionMark(at.x(), at.y(), ScaleFactor()))
                group_->setCursor(Qt::PointingHandCursor);
            else
                group_->unsetCursor();
        }
        return false;
    }

  private:
    QGroupBox* group_;
    std::function<void(QGroupBox*)> open_;
};

}  // namespace

void AttachGroupHelp(QGroupBox* group, std::function<void(QGroupBox*)> open) {
    // The mark sits where the hand cursor shows (10 to 30 pixels from the left), and lets the
    // mouse through to the group box.
    auto* mark = new QLabel(group);
    mark->setObjectName(QStringLiteral("HelpMark"));
    const int side = ScaleSize(14);
    mark->setPixmap(QuestionMarkPixmap(side));
    mark->setGeometry(ScaleSize(13), 0, side, side);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->show();
    // The caption starts after the mark.
    group->setStyleSheet(
        QStringLiteral("QGroupBox::title { padding-left: %1px; }").arg(ScaleSize(22)));
    group->setMouseTracking(true);
    group->installEventFilter(new GroupHelpFilter(group, std::move(open)));
}

}  // namespace tz
