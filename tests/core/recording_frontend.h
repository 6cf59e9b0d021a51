// A front end for tests: serves the Workspace it is given and records what the user would see.
#pragma once

#include <string>
#include <vector>

#include "base/FrontEnd.h"
#include "base/Status.h"
#include "lang/NoticeText.h"
#include "workspace/Workspace.h"

namespace tz::testing {

class RecordingFrontEnd : public FrontEnd {
  public:
    RecordingFrontEnd() = default;
    explicit RecordingFrontEnd(Workspace& ws) { ws.Front = this; }
    RecordingFrontEnd(const RecordingFrontEnd&) = delete;
    RecordingFrontEnd& operator=(const RecordingFrontEnd&) = delete;

    void SetStatus(const std::string& text) override { Status = text; }
    void PumpMessages() override { ++Pumps; }
    void ShowWarning(const std::string& text) override { Warnings.push_back(text); }
    void ShowInformation(const std::string& text) override { Informations.push_back(text); }

    std::string Status;
    int Pumps = 0;
    std::vector<std::string> Warnings;
    std::vector<std::string> Informations;
};

// Shows the outcome's notices through `frontEnd` as the window does, and hands the outcome on.
inline Status ShownBy(FrontEnd& frontEnd, const Status& outcome) {
    ShowNotices(frontEnd, outcome);
    return outcome;
}

}  // namespace tz::testing
