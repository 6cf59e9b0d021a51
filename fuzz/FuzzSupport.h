#pragma once

// Helpers shared by the fuzz targets: a check that stops the run, and a temporary file for the
// readers that take a path.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tz::fuzz {

// A broken promise of a reader is a finding, just like a crash: abort so that libFuzzer keeps the
// input and the replay test fails.
inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Holds the input as a file for the length of one run. The name is unique to the process and ends
// in `extension`, so the readers that choose by extension see what a user's file would show.
class InputFile {
  public:
    InputFile(const uint8_t* data, size_t size, const std::string& extension)
        : path_((std::filesystem::temp_directory_path() /
                 ("tz-fuzz-" + std::to_string(getpid()) + extension))
                    .string()) {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        Require(file != nullptr, "cannot create the temporary input file");
        const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
        Require(std::fclose(file) == 0 && written, "cannot write the temporary input file");
    }
    ~InputFile() { std::remove(path_.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace tz::fuzz
