#pragma once
// Helpers of the library tests: a temporary folder, generated pictures and a front end that
// records what the user would be shown.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "app/ImageIO.h"
#include "app/Picture.h"
#include "lang/Texts.h"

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

// Records message boxes instead of showing them.
struct RecordingFrontEnd : FrontEnd {
    RecordingFrontEnd() { InstallFrontEnd(this); }
    ~RecordingFrontEnd() override { InstallFrontEnd(nullptr); }
    void ShowWarning(const std::string& text) override { Warnings.push_back(text); }
    void ShowInformation(const std::string& text) override { Informations.push_back(text); }
    std::vector<std::string> Warnings;
    std::vector<std::string> Informations;
};

// Sets the English interface texts the library code shows, and puts the old ones back.
class EnglishLibraryTexts {
  public:
    EnglishLibraryTexts() : saved_(Texts().InterfaceTexts) {
        TextTable& t = Texts().InterfaceTexts;
        t[37] = "Library";
        t[201] = "Library file not found or corrupted.";
        t[202] = "No valid Library file.";
        t[203] = "Too many sub-pictures (>7500).";
        t[207] = "Directory(ies) contain more than 7500 bitmaps";
        t[208] = "The list has been reduced to the max allowed (7500).";
        t[212] = "Please load a valid library first.";
        t[213] = "Library read is aborted.";
        t[219] = "Library tile size";
        t[220] = "Number of pictures";
    }
    ~EnglishLibraryTexts() { Texts().InterfaceTexts = saved_; }

  private:
    TextTable saved_;
};

}  // namespace tz::testing
