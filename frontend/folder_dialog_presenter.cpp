/*
 * Passes the dialog's events to the chooser logic and shows the result in the view. The logic
 * lists folders through a callback into the view, and path_ follows each folder that was listed,
 * so OK confirms the one on show.
 */
#include "frontend/folder_dialog_presenter.hpp"

#include "platform/files.hpp"

namespace oddsconv {

Text currentFolderText() {
    const auto folder = platform::currentFolder();
    return folder ? platform::textOfPath(*folder) : Text();
}

FolderDialogPresenter::FolderDialogPresenter(FolderDialogView& view, std::vector<Text> drives,
                                             Confirmed confirmed)
    : view_(view), logic_(std::move(drives),
                          [this](TextView folder) {
                              // A refused folder leaves path_ alone, in line with the unchanged
                              // list. The callback captures this, so the presenter must not be
                              // copied or moved.
                              std::optional<Text> listed = view_.listFolder(folder);
                              if (listed)
                                  path_ = *listed;
                              return listed;
                          }),
      confirmed_(std::move(confirmed)) {}

void FolderDialogPresenter::load(TextView fieldText) {
    logic_.load(fieldText, currentFolderText());
    showDrive();
}

void FolderDialogPresenter::driveChosen(std::size_t index) {
    logic_.changeDrive(index);
    // Needed after a refusal too: the user's pick has moved the drive list, and this sets it back.
    showDrive();
}

void FolderDialogPresenter::folderOpened(TextView folder) {
    path_ = Text(folder);
    logic_.folderOpened(folder);
    showDrive();
}

void FolderDialogPresenter::okPressed() {
    // An empty callback is skipped, since calling it would throw.
    if (confirmed_)
        confirmed_(path_);
    view_.closeDialog();
}

void FolderDialogPresenter::cancelPressed() {
    view_.closeDialog();
}

// The drive of the folder listed, or none when no drive holds it.
void FolderDialogPresenter::showDrive() {
    view_.showDrive(logic_.shownDriveIndex());
}

} // namespace oddsconv
