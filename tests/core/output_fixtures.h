// Helpers shared by the saving and project tests: a temporary folder that is removed afterwards,
// the built-in English texts, and a front end that records what the user would see.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FrontEnd.h"
#include "lang/DefaultEnglish.h"
#include "lang/Texts.h"
#include "recording_frontend.h"

namespace tz::testing {

namespace fs = std::filesystem;

class OutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedTexts_ = Texts();
        LoadDefaultEnglish();
        dir = fs::temp_directory_path() /
              ("tz-output-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
        Texts() = savedTexts_;
    }

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    // Names in the folder, to see that no temporary file was left behind.
    std::vector<std::string> FolderNames(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    RecordingFrontEnd frontEnd;

  private:
    TextTables savedTexts_;
};

}  // namespace tz::testing
