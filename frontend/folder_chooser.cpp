/*
 * Keeps the shown drive in step with the open folder. Every folder opened, by the user or by this
 * logic, passes through folderOpened(), which works out its drive and remembers the folder under
 * it. changeDrive() uses that memory to return to a drive where it was left, and goes back to the
 * drive before when the new one cannot be opened.
 */
#include "frontend/folder_chooser.hpp"

#include "engine/file_system.hpp"

#include <algorithm>

namespace oddsconv {

namespace {

#ifdef _WIN32
constexpr bool kNamesIgnoreCase = true;
#else
constexpr bool kNamesIgnoreCase = false;
#endif

bool isSeparator(char32_t c) {
    return c == U'/' || (kNamesIgnoreCase && c == U'\\');
}

char32_t folded(char32_t c) {
    return kNamesIgnoreCase && c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

bool startsWith(TextView text, TextView prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char32_t a, char32_t b) { return folded(a) == folded(b); });
}

// True when the root is the folder or one of its ancestors, by whole names.
bool holds(TextView root, TextView folder) {
    if (!startsWith(folder, root))
        return false;
    // The root must end at a name boundary: "/mnt" holds "/mnt/a" but not "/mnt2", while "/" ends
    // in a separator itself. The folder is longer than the root once the sizes differ, so the
    // index is in range.
    return folder.size() == root.size() || (!root.empty() && isSeparator(root.back())) ||
           isSeparator(folder[root.size()]);
}

} // namespace

std::optional<Text> driveOf(TextView folder, const std::vector<Text>& drives) {
    const Text* best = nullptr;
    for (const Text& drive : drives) {
        // The longest root wins, so with "/" and "/mnt" in the list "/mnt/a" belongs to "/mnt".
        if (holds(drive, folder) && (!best || drive.size() > best->size()))
            best = &drive;
    }
    if (!best)
        return std::nullopt;
    return *best;
}

FolderChooserLogic::FolderChooserLogic(std::vector<Text> drives, OpenFolder open)
    : drives_(std::move(drives)), open_(std::move(open)) {}

bool FolderChooserLogic::open(TextView folder) {
    const std::optional<Text> opened = open_(folder);
    if (!opened)
        return false;
    folderOpened(*opened);
    return true;
}

void FolderChooserLogic::folderOpened(TextView folder) {
    // A folder that no drive holds is stored under the empty text, which lets changeDrive() return
    // to it after a refusal.
    previousDrive_ = driveOf(folder, drives_).value_or(Text());
    driveFolders_[previousDrive_] = Text(folder);
}

void FolderChooserLogic::load(TextView fieldText, TextView currentFolder) {
    if (systemFileSystem().folderExists(fieldText) && open(fieldText))
        return;
    if (!currentFolder.empty() && open(currentFolder))
        return;
    for (const Text& drive : drives_) {
        if (open(drive))
            return;
    }
}

bool FolderChooserLogic::openDrive(const Text& drive) {
    const auto known = driveFolders_.find(drive);
    // Passes a copy, because a successful open() writes to this map while the view is still in
    // use. A remembered folder that no longer opens falls back to the root.
    if (known != driveFolders_.end() && open(Text(known->second)))
        return true;
    return open(drive);
}

void FolderChooserLogic::changeDrive(std::size_t index) {
    if (index >= drives_.size())
        return;
    const Text chosen = drives_[index];
    if (chosen == previousDrive_)
        return;
    // Copied before previousDrive_ is overwritten, since a refusal has to restore it.
    const Text previous = previousDrive_;
    previousDrive_ = chosen;
    if (openDrive(chosen))
        return;
    previousDrive_ = previous;
    openDrive(previous);
}

std::optional<std::size_t> FolderChooserLogic::shownDriveIndex() const {
    const auto it = std::find(drives_.begin(), drives_.end(), previousDrive_);
    if (it == drives_.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - drives_.begin());
}

} // namespace oddsconv
