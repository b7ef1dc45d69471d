/*
 * Collects the root paths of the valid mounted volumes, each path once, and sorts them with "/"
 * ahead of the rest.
 */
#include "qt/drive_list.hpp"

#include "engine/file_service.hpp"
#include "qt/qt_text.hpp"

#include <QStorageInfo>

#include <algorithm>

namespace oddsconv::qt {

std::vector<Text> mountedFileSystems() {
    std::vector<Text> drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid())
            continue;
        Text root = toText(volume.rootPath());
        if (std::find(drives.begin(), drives.end(), root) == drives.end())
            drives.push_back(std::move(root));
    }
    std::sort(drives.begin(), drives.end(), [](const Text& a, const Text& b) {
        // When just one side is "/", it goes first; otherwise listsBefore decides.
        if ((a == U"/") != (b == U"/"))
            return a == U"/";
        return listsBefore(a, b);
    });
    // Callers get at least one entry, even when no volume was usable.
    if (drives.empty())
        drives.push_back(U"/");
    return drives;
}

} // namespace oddsconv::qt
