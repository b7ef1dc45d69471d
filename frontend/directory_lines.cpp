/*
 * Turns a typed folder into the lines of a directory tree. The path is made absolute and its
 * subfolders are read first, so a folder that cannot be listed gives nothing rather than half a
 * listing. The lines then run from the root down to the open folder, followed by its sorted
 * subfolders.
 */
#include "frontend/directory_lines.hpp"

#include "engine/file_service.hpp"
#include "platform/files.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace oddsconv {

namespace fs = std::filesystem;

namespace {

// The absolute form of a folder as typed, "." and ".." resolved by name and
// without a trailing separator (links stay as written).
fs::path absoluteFolder(TextView folder) {
    std::error_code ec;
    fs::path path = fs::absolute(platform::pathFromText(folder), ec);
    if (ec)
        path = platform::pathFromText(folder);
    path = path.lexically_normal();
    // A trailing separator leaves an empty file name: "/home/user/" becomes "/home/user". A bare
    // root has no relative part and keeps its separator.
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return path;
}

// The names of the subfolders (links to folders included), in listing order.
std::optional<std::vector<Text>> subfolders(const fs::path& folder) {
    auto entries = platform::listFolder(folder);
    if (!entries)
        return std::nullopt;
    std::vector<Text> names;
    for (platform::FolderEntry& entry : *entries) {
        if (entry.target == platform::EntryKind::Folder)
            names.push_back(std::move(entry.name));
    }
    std::sort(names.begin(), names.end(),
              [](const Text& a, const Text& b) { return listsBefore(a, b); });
    return names;
}

} // namespace

std::optional<DirectoryListing> listDirectory(TextView folder) {
    const fs::path path = absoluteFolder(folder);
    const auto names = subfolders(path);
    if (!names)
        return std::nullopt;

    DirectoryListing listing;
    fs::path walked = path.root_path();
    int depth = 0;
    listing.lines.push_back(
        {platform::textOfPath(walked), platform::textOfPath(walked), depth, true});
    // For "/home/user" the root has depth 0, "home" 1 and "user" 2, so openLine is 2 and the
    // subfolders get depth 3.
    for (const fs::path& part : path.relative_path()) {
        walked /= part;
        listing.lines.push_back(
            {platform::textOfPath(part), platform::textOfPath(walked), ++depth, true});
    }
    listing.openLine = listing.lines.size() - 1;
    for (const Text& name : *names)
        listing.lines.push_back(
            {name, platform::textOfPath(path / platform::pathFromText(name)), depth + 1, false});
    listing.path = platform::textOfPath(path);
    return listing;
}

std::optional<std::size_t> lineEnterOpens(const DirectoryListing& listing,
                                          std::optional<std::size_t> highlighted) {
    // The index is checked against the listing too, so a highlight left from a longer listing
    // opens nothing.
    if (!highlighted || *highlighted >= listing.lines.size() || *highlighted == listing.openLine)
        return std::nullopt;
    return highlighted;
}

} // namespace oddsconv
