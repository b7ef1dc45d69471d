// The folder dialog: a drive list and a directory list; OK hands the open
// folder to the field it serves. It does not block the main window.
#pragma once

#include "frontend/folder_dialog_presenter.hpp"
#include "win32/directory_list.hpp"
#include "win32/drive_list.hpp"
#include "win32/form_window.hpp"

namespace oddsconv::win32 {

class FolderDialog final : public FormWindow, private FolderDialogView {
public:
    FolderDialog(HWND owner, const DriveSource& drives, FolderDialogPresenter::Confirmed confirmed);

    // Loading: opens the field's folder when it exists, otherwise the current
    // folder of the process; the drive list shows that folder's drive.
    void load(TextView fieldText) { presenter_.load(fieldText); }

    // Shows the dialog in front, without blocking its owner.
    void show();

    const FolderDialogPresenter& presenter() const { return presenter_; }
    const DirectoryList& directoryList() const { return directoryList_; }
    HWND driveList() const { return control(ControlRole::DriveList); }

private:
    void onCommand(int id, int code) override;
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void place(UINT dpi) override;
    void driveChanged();
    void openLine(int line);

    // FolderDialogView
    std::optional<Text> listFolder(TextView folder) override;
    void showDrive(std::optional<std::size_t> index) override;
    void closeDialog() override { DestroyWindow(hwnd()); }

    DirectoryList directoryList_;
    FolderDialogPresenter presenter_;
};

} // namespace oddsconv::win32
