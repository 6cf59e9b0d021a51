/*
 * Gathers candidate folders in a fixed order, then drops repeats by comparing cleaned paths, so a
 * pictures folder equal to home, or a medium mounted at the root, appears once at its first
 * position.
 */
#include "gui/library/FolderPlaces.h"

#include <QDir>
#include <QStorageInfo>
#include <algorithm>

namespace tz {
namespace {

// Decides by path prefix alone, so a volume mounted elsewhere, such as under the home folder, is
// not listed.
bool IsMountedMedium(const QString& root) {
    return root.startsWith("/media/") || root.startsWith("/mnt/") || root.startsWith("/run/media/");
}

}  // namespace

std::vector<FolderPlace> FolderPlaces(const QString& picturesFolder) {
    std::vector<QString> paths{QDir::homePath()};
    if (!picturesFolder.isEmpty() && QDir(picturesFolder).exists()) paths.push_back(picturesFolder);
    paths.push_back(QDir::rootPath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && IsMountedMedium(volume.rootPath()))
            paths.push_back(volume.rootPath());
    std::vector<FolderPlace> places;
    for (const QString& path : paths) {
        // Cleaning makes "/home/u/" and "/home/u" count as one, and Path keeps forward slashes
        // while only Name gets native separators.
        const QString clean = QDir::cleanPath(path);
        const bool known = std::any_of(places.begin(), places.end(),
                                       [&](const FolderPlace& p) { return p.Path == clean; });
        if (!known) places.push_back({QDir::toNativeSeparators(clean), clean});
    }
    return places;
}

}  // namespace tz
