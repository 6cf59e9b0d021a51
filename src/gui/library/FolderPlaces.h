#pragma once

#include <QString>
#include <vector>

namespace tz {

// A place to look for pictures in: its name as shown and its folder.
struct FolderPlace {
    QString Name;
    QString Path;
};

// The usual places, each once: the home folder, `picturesFolder` (when it exists), the file
// system's root and the mounted media (below /media, /mnt and /run/media). Names are the folders
// themselves, which need no translation.
std::vector<FolderPlace> FolderPlaces(const QString& picturesFolder);

}  // namespace tz
