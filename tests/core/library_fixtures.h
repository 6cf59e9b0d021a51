#pragma once
// Helpers of the library tests: a temporary folder, generated pictures and a front end that
// records what the user would be shown.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/FrontEnd.h"
#include "base/Picture.h"
#include "imageio/ImageIO.h"
#include "lang/DefaultEnglish.h"
#include "lang/Texts.h"
#include "recording_frontend.h"

namespace tz::testing {

namespace fs = std::filesystem;

class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& tag)
        : path_(fs::temp_directory_path() / ("tz-" + tag + "-" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TemporaryFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

inline Picture Uniform(int width, int height, uint8_t blue, uint8_t green, uint8_t red) {
    Picture p(width, height);
    p.Fill(blue, green, red);
    return p;
}

// Loads the built-in English texts, and puts the old tables back.
class EnglishLibraryTexts {
  public:
    EnglishLibraryTexts() : saved_(Texts()) { LoadDefaultEnglish(); }
    ~EnglishLibraryTexts() { Texts() = saved_; }

  private:
    TextTables saved_;
};

}  // namespace tz::testing
