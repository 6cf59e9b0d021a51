#pragma once

#include <cstdint>
#include <string>

namespace tz {

// What the core asks of the program that runs it: the progress bar, the status panel, the memory
// panel and letting pending window messages run; and the message boxes the program opens. The
// window program implements it with Qt; the command-line tool draws progress on stderr; the default
// does nothing, which suits tests and batch work.
class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Progress bar: range 0..maximum; shown while a long operation moves it.
    virtual void SetProgressMaximum(int64_t /*maximum*/) {}
    virtual void SetProgress(int64_t /*position*/) {}
    virtual void HideProgress() {}

    // Status bar panel 1 (the current activity) and panel 0 (the memory figures). The memory
    // figures are only worked out for a front end that shows them.
    virtual void SetStatus(const std::string& /*text*/) {}
    virtual bool ShowsMemoryPanel() const { return false; }
    virtual void SetMemoryText(const std::string& /*text*/) {}

    // Lets pending window messages run, so the window repaints and Stop can be pressed.
    virtual void PumpMessages() {}

    // Message boxes with one OK button, lines joined by "\n". Only the programs open them: the
    // core returns notices, which ShowNotices (lang/NoticeText.h) turns into these boxes.
    virtual void ShowWarning(const std::string& /*text*/) {}
    virtual void ShowInformation(const std::string& /*text*/) {}
};

// A front end that does nothing: what a Workspace reports to until its program gives it its own.
FrontEnd& SilentFrontEnd();

}  // namespace tz
