// A front end for tests: installs itself while it lives and records what the user would see.
#pragma once

#include <string>
#include <vector>

#include "base/FrontEnd.h"

namespace tz::testing {

class RecordingFrontEnd : public FrontEnd {
  public:
    RecordingFrontEnd() { InstallFrontEnd(this); }
    ~RecordingFrontEnd() override { InstallFrontEnd(nullptr); }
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

}  // namespace tz::testing
