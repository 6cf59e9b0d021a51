#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "base/FrontEnd.h"
#include "workspace/Workspace.h"

namespace tz::cli {

// The tool's front end, for the Workspace it serves (Serve). Message boxes become "tzmosaic
// COMMAND: text" lines on stderr. When stderr is a terminal, the status text and the progress bar
// are drawn there on one line, redrawn at most ten times a second; otherwise progress is not shown.
// There are no windows, so nothing else happens when messages would run.
class CliFrontEnd : public FrontEnd {
  public:
    explicit CliFrontEnd(std::string command);
    ~CliFrontEnd() override;
    CliFrontEnd(const CliFrontEnd&) = delete;
    CliFrontEnd& operator=(const CliFrontEnd&) = delete;

    void SetProgressMaximum(int64_t maximum) override;
    void SetProgress(int64_t position) override;
    void HideProgress() override;
    void SetStatus(const std::string& text) override;
    void PumpMessages() override;
    void ShowWarning(const std::string& text) override;
    void ShowInformation(const std::string& text) override;

    // Becomes the front end of `ws`, which it must outlive in use, and sends every new Logbook
    // line to stdout (the progress line is cleared first).
    void Serve(Workspace& ws);

  private:
    void Draw(bool force);
    void ClearLine();

    std::string command_;
    bool terminal_ = false;
    bool lineShown_ = false;
    std::string status_;
    int64_t maximum_ = 0;
    int64_t position_ = 0;
    std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace tz::cli
