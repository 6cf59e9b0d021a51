#pragma once

#include <string>

#include "base/FrontEnd.h"
#include "workspace/Workspace.h"

namespace tz {

// While it lives it is the Workspace's front end: message boxes are gathered into Text() instead
// of shown, so that a step made of several attempts can tell the user once; progress, status and
// message pumping go on to the Workspace's front end before, which is put back at the end.
class CollectedMessages : public FrontEnd {
  public:
    explicit CollectedMessages(Workspace& ws);
    ~CollectedMessages() override;
    CollectedMessages(const CollectedMessages&) = delete;
    CollectedMessages& operator=(const CollectedMessages&) = delete;

    // The gathered texts, one a line, in the order they came.
    const std::string& Text() const { return text_; }

    void SetProgressMaximum(int64_t maximum) override { previous_.SetProgressMaximum(maximum); }
    void SetProgress(int64_t position) override { previous_.SetProgress(position); }
    void HideProgress() override { previous_.HideProgress(); }
    void SetStatus(const std::string& text) override { previous_.SetStatus(text); }
    bool ShowsMemoryPanel() const override { return previous_.ShowsMemoryPanel(); }
    void SetMemoryText(const std::string& text) override { previous_.SetMemoryText(text); }
    void PumpMessages() override { previous_.PumpMessages(); }
    void ShowWarning(const std::string& text) override { Add(text); }
    void ShowInformation(const std::string& text) override { Add(text); }

  private:
    void Add(const std::string& text);

    Workspace& ws_;
    FrontEnd& previous_;
    std::string text_;
};

}  // namespace tz
