// What the folder dialog does, apart from drawing it: it loads on the field's
// folder or the current folder, its drive list follows the folder open in
// the directory list, a drive that cannot be read is refused silently, and
// OK hands the open folder (not a line merely highlighted) to whoever opened
// the dialog. Each front end's dialog is its view and forwards its events
// here.
#pragma once

#include "frontend/folder_chooser.hpp"
#include "text/unicode.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace oddsconv {

class FolderDialogView {
public:
    virtual ~FolderDialogView() = default;

    // Lists the folder in the directory list: the folder as the list now
    // shows it, or nothing, and the list unchanged, when it cannot be listed.
    virtual std::optional<Text> listFolder(TextView folder) = 0;
    // The drive list shows the drive at the index, or none.
    virtual void showDrive(std::optional<std::size_t> index) = 0;
    virtual void closeDialog() = 0;
};

// The current folder of the process as text; empty when the system cannot
// tell it.
Text currentFolderText();

class FolderDialogPresenter {
public:
    // The folder confirmed by OK.
    using Confirmed = std::function<void(const Text& folder)>;

    FolderDialogPresenter(FolderDialogView& view, std::vector<Text> drives, Confirmed confirmed);

    const std::vector<Text>& drives() const { return logic_.drives(); }
    // The open folder of the directory list.
    const Text& path() const { return path_; }
    const Text& previousDrive() const { return logic_.previousDrive(); }

    // Loading, each time the dialog opens after it was closed.
    void load(TextView fieldText);
    // The user picked a drive in the drive list.
    void driveChosen(std::size_t index);
    // The user opened a folder in the directory list (a double-click, or
    // Enter); the list now shows it.
    void folderOpened(TextView folder);
    void okPressed();
    // Cancel, Esc or the close box: no field changes.
    void cancelPressed();

private:
    void showDrive();

    FolderDialogView& view_;
    Text path_;
    FolderChooserLogic logic_;
    Confirmed confirmed_;
};

} // namespace oddsconv
