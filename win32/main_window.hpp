// The main window in Win32: the SPAT4 pane, the D-net pane and the notes
// pane, of which one is shown at a time, and the menus that switch between
// them. It is built from the main window's form and forwards its events to
// MainWindowPresenter, for which it draws.
#pragma once

#include "frontend/main_window_presenter.hpp"
#include "win32/drive_list.hpp"
#include "win32/folder_dialog.hpp"
#include "win32/form_window.hpp"
#include "win32/meeting_dialog.hpp"
#include "win32/message_boxes.hpp"
#include "win32/tooltips.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace oddsconv::win32 {

class MainWindow final : public FormWindow, private MainWindowView {
public:
    // Makes and loads the window (notes text, saved folders and mode, the
    // mode's pane); show() puts it on the screen.
    MainWindow(VenueTable venues, std::filesystem::path settingsPath, MessageBoxes& boxes);
    ~MainWindow() override;

    void show(int how = SW_SHOWNORMAL);

    MainWindowPresenter& presenter() { return presenter_; }
    const MainWindowLogic& logic() const { return presenter_.logic(); }
    WindowInterface& windowInterface() { return interface_; }
    // Saves the settings unless that was done already; every way the window
    // closes comes through here.
    void saveSettingsOnce();

    HWND field(FolderField field) const { return control(fieldRole(field)); }
    HWND convertButton(Pane pane) const { return control(convertRole(pane)); }
    HWND browseButton(int index) const { return control(browseRole(index)); }
    HWND notes() const { return control(ControlRole::Notes); }
    HFONT notesFont() const { return notesFont_.handle(); }
    // The tooltip of a convert button.
    Text convertTooltip(Pane pane) const { return tooltips_.text(convertButton(pane)); }

    // The open folder dialog, if any.
    FolderDialog* folderDialog() const;
    // Where the folder dialog finds its drives (tests give their own).
    void setDriveSource(DriveSource drives) { drives_ = std::move(drives); }

private:
    void onCommand(int id, int code) override;
    void onClose() override { closeWindow(); }
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void place(UINT dpi) override;
    // A control that is hidden, or lies in a pane that is, takes no command,
    // whoever sends it.
    bool usable(ControlRole role) const;

    // MainWindowView
    void setCaption(TextView caption) override;
    void setNotes(TextView notes) override;
    Text fieldText(FolderField field) const override;
    void setFieldText(FolderField field, TextView text) override;
    void placePane(Pane pane, int leftTwips, bool shown) override;
    void focus(ControlRole role) override { setFocusControl(control(role)); }
    void setMenuEntry(MenuRole role, bool checked, bool enabled) override;
    void setTooltip(ControlRole role, TextView text) override {
        tooltips_.setText(control(role), text);
    }
    void setTimer(std::optional<std::chrono::milliseconds> wait) override;
    void notificationsChanged() override {} // the message loop asks before every wait
    void showVersionBox() override;
    bool folderDialogOpen() const override { return folderDialog() != nullptr; }
    void openFolderDialog(TextView fieldText) override;
    void raiseFolderDialog() override { folderDialog_->show(); }
    void closeFolderDialog() override;
    void closeWindow() override;
    UserInterface& userInterface() override { return interface_; }

    WindowInterface interface_;
    MainWindowPresenter presenter_;
    DriveSource drives_ = logicalDrives;
    Tooltips tooltips_;
    Font notesFont_;
    std::unique_ptr<FolderDialog> folderDialog_;
};

} // namespace oddsconv::win32
