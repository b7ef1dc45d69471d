// What the folder chooser does apart from drawing: which drive its drive list
// shows (always the drive of the folder the directory list has open), which
// folder its directory list opens on loading and on a change of drive, the
// folder last open on each drive, and the silent refusal of a drive that
// cannot be read. The directory list itself belongs to the front end; this
// logic opens folders in it through a callback.
#pragma once

#include "text/unicode.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace oddsconv {

// The drive of the list that holds the folder: the longest root that is the
// folder itself or one of its ancestors, by whole names (drive letters in any
// letter case on Windows); nothing when none is (a network path).
std::optional<Text> driveOf(TextView folder, const std::vector<Text>& drives);

class FolderChooserLogic {
public:
    // Opens a folder in the directory list and gives the folder as the list
    // now shows it; nothing, and the list unchanged, when it cannot be listed.
    using OpenFolder = std::function<std::optional<Text>(TextView folder)>;

    FolderChooserLogic(std::vector<Text> drives, OpenFolder open);

    const std::vector<Text>& drives() const { return drives_; }

    // Loading: the directory list opens the field's folder when it names an
    // existing folder, otherwise the current folder (empty when the system
    // cannot tell it), and when that cannot be listed either, the first drive
    // that can; the drive list shows the drive of the folder opened.
    void load(TextView fieldText, TextView currentFolder);

    // The user picked the drive at the index: the directory list moves to the
    // folder last open on that drive, or to its root. The drive already shown
    // changes nothing. A drive that cannot be read is refused without a
    // message: the drive before is shown again, with its folder.
    void changeDrive(std::size_t index);

    // The user opened a folder in the directory list (a double-click, or
    // Enter): the drive list follows it to its drive.
    void folderOpened(TextView folder);

    // The drive of the folder open in the directory list (PreviousDrive):
    // after the last successful change of drive, on loading, or as the user
    // opened folders since. Empty when no drive of the list holds it.
    const Text& previousDrive() const { return previousDrive_; }

    // Its place in the drive list; nothing when it is not there (the drive
    // list then shows none).
    std::optional<std::size_t> shownDriveIndex() const;

private:
    bool open(TextView folder);
    bool openDrive(const Text& drive);

    std::vector<Text> drives_;
    OpenFolder open_;
    Text previousDrive_;
    std::map<Text, Text> driveFolders_; // the folder last open on each drive
};

} // namespace oddsconv
