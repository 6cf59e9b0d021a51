/*
 * Builds the status bar's four framed label panels, lays a progress bar over the third one, and
 * starts a one-second timer that emits ClockTicked. Attach hands the memory, status and progress
 * widgets to the front end. ShowDateTime fills the fourth panel and reports whether a refit is
 * due, and LayOut sizes the fourth and third panels from the window width. FollowPanel keeps the
 * bar over the third panel whenever that panel moves or resizes.
 */
#include "gui/main/MainStatusBar.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>
#include <ctime>

#include "base/ScaleSize.h"
#include "gui/common/QtFrontEnd.h"
#include "gui/common/WidgetHelpers.h"
#include "viewer/StatusBar.h"

namespace tz {
namespace {

// Month names in the user's language.
MonthNames LocalMonthNames() {
    MonthNames names;
    const QLocale locale = QLocale::system();
    // QLocale numbers months 1 to 12 while the array starts at 0, so January lands at index 0.
    for (int month = 1; month <= 12; ++month)
        names[static_cast<size_t>(month - 1)] =
            locale.standaloneMonthName(month, QLocale::LongFormat).toStdString();
    return names;
}

std::tm LocalNow() {
    const QDateTime now = QDateTime::currentDateTime();
    // Value-initialised, so the fields not set below (weekday, day of year, daylight flag) are
    // zero.
    std::tm time{};
    // std::tm counts years from 1900 and months from 0: year Y becomes Y − 1900, and March (3)
    // becomes 2.
    time.tm_year = now.date().year() - 1900;
    time.tm_mon = now.date().month() - 1;
    time.tm_mday = now.date().day();
    time.tm_hour = now.time().hour();
    time.tm_min = now.time().minute();
    time.tm_sec = now.time().second();
    return time;
}

QLabel* MakePanel(const char* name, const char* text, int width) {
    QLabel* panel = MakeLabel(name, text);
    panel->setAlignment(Qt::AlignCenter);
    // The width is given in design pixels and scaled here, so 120 becomes 180 at a factor of 1.5.
    panel->setFixedWidth(ScaleSize(width));
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

// Keeps the progress bar exactly over the panel it belongs to.
class FollowPanel : public QObject {
  public:
    // Parented to the watched panel, so the filter is deleted with the panel.
    FollowPanel(QWidget* panel, QWidget* follower) : QObject(panel), follower_(follower) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            follower_->setGeometry(static_cast<QWidget*>(watched)->geometry());
        // Returning false lets the panel go on handling the event as usual.
        return false;
    }

  private:
    QWidget* follower_;
};

}  // namespace

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent),
      memoryPanel_(MakePanel("Panel0", "RAM", 120)),
      statusPanel_(MakePanel("Panel1", "Status", 200)),
      progressPanel_(MakePanel("Panel2", "", 450)),
      dateTimePanel_(MakePanel("Panel3", "TimeDate", 200)) {
    setObjectName("StatusBar1");
    setSizeGripEnabled(false);
    for (QLabel* panel : {memoryPanel_, statusPanel_, progressPanel_, dateTimePanel_})
        addWidget(panel, panel == progressPanel_ ? 1 : 0);
    // Made after the panels, so that it lies over them.
    progressBar_ = Named(new QProgressBar(this), "ProgBar");
    progressBar_->setTextVisible(false);
    progressBar_->hide();
    progressPanel_->installEventFilter(new FollowPanel(progressPanel_, progressBar_));
    dateTimer_ = Named(new QTimer(this), "DateTimer");
    // The timer runs from construction on, and each timeout re-emits ClockTicked for the owner to
    // act on.
    dateTimer_->setInterval(1000);
    connect(dateTimer_, &QTimer::timeout, this, &MainStatusBar::ClockTicked);
    dateTimer_->start();
}

void MainStatusBar::Attach(QtFrontEnd& frontEnd, QWidget* window) {
    frontEnd.Attach(window, progressBar_, statusPanel_, memoryPanel_);
}

bool MainStatusBar::ShowDateTime(bool activated) {
    const std::tm now = LocalNow();
    dateTimePanel_->setText(FromUtf8(DateTimeText(now, LocalMonthNames())));
    return DateTimeRefitDue(activated, now);
}

void MainStatusBar::LayOut(int windowWidth) {
    // The layout is computed from the current widths of the first two panels and the date text
    // just shown.
    const StatusBarLayout layout =
        LayoutStatusBar(windowWidth, memoryPanel_->width(), statusPanel_->width(),
                        dateTimePanel_->text().toStdString(), ScaleFactor());
    dateTimePanel_->setFixedWidth(layout.Panel3Width);
    // The middle panel gives way on a narrow window (one as small as a scaled screen); a minimum
    // of 0 would fall back to its width hint and hold the window wider.
    progressPanel_->setMinimumWidth(1);
    progressPanel_->setMaximumWidth(layout.Panel2Width);
    // Places the bar at once as well, since FollowPanel acts only on later moves and resizes of
    // the panel.
    progressBar_->setGeometry(progressPanel_->geometry());
}

void MainStatusBar::ShowProgress(bool shown) {
    // The bar starts hidden and is shown only through this call.
    progressBar_->setVisible(shown);
}

}  // namespace tz
