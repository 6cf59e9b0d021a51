#pragma once

#include <QStatusBar>

class QLabel;
class QProgressBar;
class QTimer;

namespace tz {

class QtFrontEnd;

// The main window's status bar: memory figures, status text, the progress bar over the third
// panel, and the date and time, refreshed every second.
class MainStatusBar : public QStatusBar {
    Q_OBJECT

  public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    // `frontEnd` shows progress, status text and memory figures here, for `window`.
    void Attach(QtFrontEnd& frontEnd, QWidget* window);
    // Shows the local date and time; true when the panels are to be laid out anew for it.
    bool ShowDateTime(bool activated);
    // Fits the panels to a window `windowWidth` wide.
    void LayOut(int windowWidth);
    void ShowProgress(bool shown);

  signals:
    // Every second: the date and time are due.
    void ClockTicked();

  private:
    QLabel* memoryPanel_;
    QLabel* statusPanel_;
    QLabel* progressPanel_;
    QLabel* dateTimePanel_;
    QProgressBar* progressBar_ = nullptr;
    QTimer* dateTimer_ = nullptr;
};

}  // namespace tz
