/*
 * Collects the picture files of a folder tree into the builder's list, visiting entries in name
 * order and descending into each subfolder where it appears. SearchBitmaps lists one folder
 * through SortedEntries and tests each file name with IsBuilderPictureName. It checks
 * workspace.BuilderContinue between entries, so a cancel that is set while messages are pumped
 * stops the walk.
 */
#include "library/PictureSearch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/FrontEnd.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

std::string AsciiLower(std::string text) {
    // Only A–Z are changed; bytes above 0x7F stay as they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::vector<fs::directory_entry> SortedEntries(const std::string& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    // If the folder cannot be opened, or listing fails partway, the loop ends and keeps the
    // entries read so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) {
                  // Sorted by filename alone, using std::filesystem::path ordering.
                  return a.path().filename() < b.path().filename();
              });
    return entries;
}

}  // namespace

bool IsBuilderPictureName(const std::string& fileName) {
    const std::string extension = AsciiLower(fs::path(fileName).extension().string());
    return extension == ".jpg" || extension == ".jpeg" || extension == ".png" ||
           extension == ".bmp";
}

void SearchBitmaps(Workspace& workspace, const std::string& folder, bool includeSubfolders,
                   std::vector<BuildListEntry>& list) {
    const std::vector<fs::directory_entry> entries = SortedEntries(folder);
    for (size_t i = 0; i < entries.size() && (i == 0 || workspace.BuilderContinue); ++i) {
        const fs::directory_entry& entry = entries[i];
        const std::string name = entry.path().filename().string();
        std::error_code error;
        if (entry.is_directory(error)) {
            if (includeSubfolders && !entry.is_symlink(error))
                SearchBitmaps(workspace, entry.path().string(), includeSubfolders, list);
        } else if (entry.is_regular_file(error) && IsBuilderPictureName(name)) {
            // Only the file name is lower-cased; the folder part stays as it was passed in.
            list.push_back({folder + "/" + AsciiLower(name), entry.path().string()});
        }
    }
    // Also runs at the end of each recursive call, so messages are pumped once for every folder
    // listed.
    workspace.Front->PumpMessages();
}

}  // namespace tz
