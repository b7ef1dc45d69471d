// The folder chooser: a drive list and a directory list; OK hands the open
// folder to the field the chooser serves. It does not block the main window.
#pragma once

#include "frontend/folder_chooser.hpp"
#include "win32/directory_list.hpp"
#include "win32/drive_list.hpp"
#include "win32/focus_keeper.hpp"
#include "win32/layout.hpp"
#include "win32/window.hpp"

#include <functional>

namespace oddsconv::win32 {

class FmPath final : public Window {
public:
    // The folder confirmed by OK.
    using Confirmed = std::function<void(const Text& folder)>;

    FmPath(HWND owner, const DriveSource& drives, Confirmed confirmed);

    // Loading: opens the field's folder when it exists, otherwise the current
    // folder of the process; the drive list shows that folder's drive.
    void load(TextView fieldText);

    // Shows the chooser in front, without blocking its owner.
    void show();

    // The open folder of the directory list.
    const Text& path() const { return dir1_.path(); }
    const Text& previousDrive() const { return logic_.previousDrive(); }
    const DirectoryList& directoryList() const { return dir1_; }

    HWND drive1() const { return drive1_; }
    HWND dir1() const { return dir1_.handle(); }
    HWND command1() const { return command1_; }
    HWND command2() const { return command2_; }

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void place(UINT dpi) override;
    void showDrive();
    void drive1Change();
    void openLine(int line);

    HWND owner_;
    HWND drive1_ = nullptr;
    DirectoryList dir1_;
    HWND command1_ = nullptr;
    HWND command2_ = nullptr;
    FolderChooserLogic logic_;
    Confirmed confirmed_;
    Layout layout_;
    Font font_;
    FocusKeeper focus_;
};

} // namespace oddsconv::win32
