/*
 * Draws the status text and a 30-cell progress bar on one stderr line, and only when stderr is a
 * terminal. Each draw rebuilds the whole line behind a carriage return and an erase-line sequence.
 * A new status or maximum redraws at once; positions and PumpMessages redraw at most every 100 ms.
 * Warnings and Logbook lines erase that line first, and the next draw puts it back.
 */
#include "cli/CliFrontEnd.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace tz::cli {
namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);

}  // namespace

CliFrontEnd::CliFrontEnd(std::string command)
    : command_(std::move(command)), terminal_(isatty(STDERR_FILENO) == 1) {}

CliFrontEnd::~CliFrontEnd() {
    ClearLine();
}

void CliFrontEnd::SetProgressMaximum(int64_t maximum) {
    // A negative maximum becomes 0, which leaves the bar out of Draw until a positive maximum is
    // set.
    maximum_ = std::max<int64_t>(maximum, 0);
    position_ = 0;
    Draw(true);
}

void CliFrontEnd::SetProgress(int64_t position) {
    position_ = position;
    Draw(false);
}

void CliFrontEnd::HideProgress() {
    maximum_ = 0;
    ClearLine();
}

void CliFrontEnd::SetStatus(const std::string& text) {
    status_ = text;
    Draw(true);
}

void CliFrontEnd::PumpMessages() {
    Draw(false);
}

void CliFrontEnd::ShowWarning(const std::string& text) {
    ClearLine();
    std::string oneLine = text;
    // Newlines become spaces so that each message stays a single stderr line.
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    std::fprintf(stderr, "tzmosaic %s: %s\n", command_.c_str(), oneLine.c_str());
}

void CliFrontEnd::ShowInformation(const std::string& text) {
    ShowWarning(text);
}

void CliFrontEnd::Draw(bool force) {
    if (!terminal_) return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - lastDraw_ < kRedrawEvery) return;
    lastDraw_ = now;
    std::string line = "\r\033[K" + status_;
    if (maximum_ > 0) {
        const int64_t position = std::clamp<int64_t>(position_, 0, maximum_);
        // Position 25 of maximum 100 gives 25*30/100 = 7 filled cells and 25 per cent; the clamp
        // keeps filled within 0..30 and the figure within 0..100.
        const int filled = static_cast<int>(position * kBarWidth / maximum_);
        line += " [" + std::string(filled, '#') + std::string(kBarWidth - filled, ' ') + "] " +
                std::to_string(position * 100 / maximum_) + "%";
    }
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    lineShown_ = true;
}

void CliFrontEnd::ClearLine() {
    if (!lineShown_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    lineShown_ = false;
}

void CliFrontEnd::Serve(Workspace& ws) {
    ws.Front = this;
    ws.Log.SetObserver([this](const std::string& line) {
        ClearLine();
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
}

}  // namespace tz::cli
