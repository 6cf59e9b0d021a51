/*
 * Forwards the core's reports to status-bar widgets held by QPointer, so a report before Attach or
 * after a widget is destroyed is dropped. Progress values pass through a divisor set by
 * SetProgressMaximum. Messages go to the MessageBoxes hook when it is set, otherwise to a modal
 * box.
 */
#include "gui/common/QtFrontEnd.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <limits>

namespace tz {

void QtFrontEnd::Attach(QWidget* window, QProgressBar* progress, QLabel* statusPanel,
                        QLabel* memoryPanel) {
    window_ = window;
    progress_ = progress;
    statusPanel_ = statusPanel;
    memoryPanel_ = memoryPanel;
}

int QtFrontEnd::ScaledProgress(int64_t value) const {
    return static_cast<int>(value / progressDivisor_);
}

void QtFrontEnd::SetProgressMaximum(int64_t maximum) {
    progressDivisor_ = 1;
    // The divisor doubles until the maximum fits an int: for 5,000,000,000 it goes 1, 2, 4, giving
    // a bar range of 1,250,000,000. SetProgress uses the same divisor, so the maximum must be set
    // first.
    while (maximum / progressDivisor_ > std::numeric_limits<int>::max())
        progressDivisor_ *= 2;
    if (!progress_) return;
    progress_->setRange(0, ScaledProgress(maximum));
    progress_->setValue(0);
}

void QtFrontEnd::SetProgress(int64_t position) {
    if (!progress_) return;
    // An empty bar tells nothing: it shows while work moves it and goes when set back to 0.
    progress_->setVisible(position > 0);
    progress_->setValue(ScaledProgress(position));
}

void QtFrontEnd::HideProgress() {
    if (progress_) progress_->hide();
}

void QtFrontEnd::SetStatus(const std::string& text) {
    if (statusPanel_) statusPanel_->setText(QString::fromStdString(text));
}

void QtFrontEnd::SetMemoryText(const std::string& text) {
    if (memoryPanel_) memoryPanel_->setText(QString::fromStdString(text));
}

void QtFrontEnd::PumpMessages() {
    // The timer starts invalid, so the first call always runs events; later calls within 30 ms
    // return at once.
    if (sincePump_.isValid() && sincePump_.elapsed() < kPumpIntervalMs) return;
    QCoreApplication::processEvents();
    sincePump_.start();
}

void QtFrontEnd::ShowWarning(const std::string& text) {
    if (MessageBoxes) return MessageBoxes(true, text);
    ShowBox(QMessageBox::Warning, text);
}

void QtFrontEnd::ShowInformation(const std::string& text) {
    if (MessageBoxes) return MessageBoxes(false, text);
    ShowBox(QMessageBox::Information, text);
}

void QtFrontEnd::ShowBox(int icon, const std::string& text) {
    // Texts come from language files and name user files: shown as they are, never as markup
    // (which could name pictures to load).
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), QCoreApplication::applicationName(),
                    QString::fromStdString(text), QMessageBox::Ok, window_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace tz
