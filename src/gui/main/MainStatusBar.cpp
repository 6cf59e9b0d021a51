// The status bar: memory figures, status text, the progress bar over the third panel, and the
// date and time refreshed every second.
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <ctime>

#include "base/ScaleSize.h"
#include "gui/common/WidgetHelpers.h"
#include "gui/main/MainWindow.h"
#include "viewer/StatusBar.h"

namespace tz {
namespace {

constexpr int kPanelWidths[4] = {120, 200, 450, 200};

// Month names in the user's language.
MonthNames LocalMonthNames() {
    MonthNames names;
    const QLocale locale = QLocale::system();
    for (int month = 1; month <= 12; ++month)
        names[static_cast<size_t>(month - 1)] =
            locale.standaloneMonthName(month, QLocale::LongFormat).toStdString();
    return names;
}

std::tm LocalNow() {
    const QDateTime now = QDateTime::currentDateTime();
    std::tm time{};
    time.tm_year = now.date().year() - 1900;
    time.tm_mon = now.date().month() - 1;
    time.tm_mday = now.date().day();
    time.tm_hour = now.time().hour();
    time.tm_min = now.time().minute();
    time.tm_sec = now.time().second();
    return time;
}

// Keeps the progress bar exactly over the panel it belongs to.
class FollowPanel : public QObject {
  public:
    FollowPanel(QWidget* panel, QWidget* follower) : QObject(panel), follower_(follower) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            follower_->setGeometry(static_cast<QWidget*>(watched)->geometry());
        return false;
    }

  private:
    QWidget* follower_;
};

}  // namespace

void MainWindow::BuildStatusBar() {
    auto* bar = Named(new QStatusBar, "StatusBar1");
    bar->setSizeGripEnabled(false);
    const char* names[4] = {"Panel0", "Panel1", "Panel2", "Panel3"};
    const char* texts[4] = {"RAM", "Status", "", "TimeDate"};
    for (int i = 0; i < 4; ++i) {
        panels_[i] = MakeLabel(names[i], texts[i]);
        panels_[i]->setAlignment(Qt::AlignCenter);
        panels_[i]->setFixedWidth(ScaleSize(kPanelWidths[i]));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    setStatusBar(bar);

    progBar_ = Named(new QProgressBar(bar), "ProgBar");
    progBar_->setTextVisible(false);
    progBar_->hide();
    panels_[2]->installEventFilter(new FollowPanel(panels_[2], progBar_));

    dateTimer_ = Named(new QTimer(this), "DateTimer");
    dateTimer_->setInterval(1000);
    connect(dateTimer_, &QTimer::timeout, this, &MainWindow::ShowDateTime);
    dateTimer_->start();

    frontEnd_.Attach(this, progBar_, panels_[1], panels_[0]);
}

void MainWindow::ShowDateTime() {
    const std::tm now = LocalNow();
    panels_[3]->setText(FromUtf8(DateTimeText(now, LocalMonthNames())));
    if (DateTimeRefitDue(work_.Activated, now)) LayoutStatusBar();
}

void MainWindow::LayoutStatusBar() {
    if (!work_.Created) return;
    const StatusBarLayout layout =
        ::tz::LayoutStatusBar(width(), panels_[0]->width(), panels_[1]->width(),
                              panels_[3]->text().toStdString(), ScaleFactor());
    panels_[3]->setFixedWidth(layout.Panel3Width);
    panels_[2]->setMinimumWidth(0);
    panels_[2]->setMaximumWidth(layout.Panel2Width);
    progBar_->setGeometry(panels_[2]->geometry());
}

}  // namespace tz
