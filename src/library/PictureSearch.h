#pragma once

#include <string>
#include <vector>

#include "workspace/Workspace.h"

namespace tz {

// One valid picture of the builder's BuildList.
struct BuildListEntry {
    // The folder + "/" + the file name in lower case, as the list shows it.
    std::string ListedName;
    // The file's real path. On a case-sensitive file system the lower-cased name may name no
    // file (or another one), so pictures are always opened through this path.
    std::string Path;
};

// Appends the pictures (extensions .jpg .jpeg .png .bmp in any case) of `folder` to `list`,
// entries sorted by name. With `includeSubfolders` every subfolder is listed at once where it is
// met (depth first); symbolic links to folders are not followed, so a link loop cannot trap the
// search. After the first entry of a folder, the search goes on only while
// workspace.BuilderContinue is set; pending messages run when a folder's listing ends, so a
// Cancel takes effect there. Folders that cannot be read add nothing.
void SearchBitmaps(Workspace& workspace, const std::string& folder, bool includeSubfolders,
                   std::vector<BuildListEntry>& list);

// Whether a file name has one of the four picture extensions, in any case.
bool IsBuilderPictureName(const std::string& fileName);

}  // namespace tz
