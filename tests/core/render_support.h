#pragma once

// What the rendering and picture-load tests share: the English texts for the duration of a test,
// a front end that records what it is told and can act while messages run, and a temporary
// folder for picture files.

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/FrontEnd.h"
#include "lang/DefaultEnglish.h"
#include "lang/Texts.h"
#include "workspace/Workspace.h"

namespace tz::testing {

// Loads the built-in English texts and puts the tables back afterwards.
class EnglishTexts {
  public:
    EnglishTexts() : saved_(Texts()) { LoadDefaultEnglish(); }
    ~EnglishTexts() { Texts() = saved_; }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;

  private:
    TextTables saved_;
};

// Installed while it lives. Records warnings and status texts; `OnPump` runs whenever pending
// messages would run, as a window's event handlers would.
class ScriptedFrontEnd : public FrontEnd {
  public:
    explicit ScriptedFrontEnd(Workspace& ws) { ws.Front = this; }
    ScriptedFrontEnd(const ScriptedFrontEnd&) = delete;
    ScriptedFrontEnd& operator=(const ScriptedFrontEnd&) = delete;

    void SetStatus(const std::string& text) override { Statuses.push_back(text); }
    void ShowWarning(const std::string& text) override { Warnings.push_back(text); }
    void PumpMessages() override {
        ++Pumps;
        if (OnPump) OnPump();
    }

    std::vector<std::string> Statuses;
    std::vector<std::string> Warnings;
    int Pumps = 0;
    std::function<void()> OnPump;
};

// A fresh temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tz-render-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace tz::testing
