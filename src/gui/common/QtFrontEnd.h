#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <string>

#include "base/FrontEnd.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace tz {

// The window program's front end: the core reports progress, status texts and messages through
// it. The main window hands over its status bar pieces once they exist; until then reports that
// need them are dropped.
class QtFrontEnd : public FrontEnd {
  public:
    void Attach(QWidget* window, QProgressBar* progress, QLabel* statusPanel, QLabel* memoryPanel);

    void SetProgressMaximum(int64_t maximum) override;
    void SetProgress(int64_t position) override;
    void HideProgress() override;
    void SetStatus(const std::string& text) override;
    bool ShowsMemoryPanel() const override { return true; }
    void SetMemoryText(const std::string& text) override;
    // Runs pending events at most every kPumpIntervalMs, so tight loops do not spend their time
    // repainting.
    void PumpMessages() override;
    static constexpr int kPumpIntervalMs = 30;
    void ShowWarning(const std::string& text) override;
    void ShowInformation(const std::string& text) override;

    // When set, message boxes go here instead of on the screen (tests answer them).
    std::function<void(bool warning, const std::string& text)> MessageBoxes;

  private:
    // A modal box with one OK button; `icon` is a QMessageBox::Icon.
    void ShowBox(int icon, const std::string& text);
    // QProgressBar holds int; large counts are scaled down to fit.
    int ScaledProgress(int64_t value) const;

    QPointer<QWidget> window_;
    QPointer<QProgressBar> progress_;
    QPointer<QLabel> statusPanel_;
    QPointer<QLabel> memoryPanel_;
    int64_t progressDivisor_ = 1;
    QElapsedTimer sincePump_;
};

}  // namespace tz
