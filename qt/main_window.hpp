// The main window in Qt: the SPAT4 pane, the D-net pane and the notes pane,
// of which one is shown at a time, and the menus that switch between them.
// It is built from the main window's form and forwards its events to
// MainWindowPresenter, for which it draws.
#pragma once

#include "frontend/main_window_presenter.hpp"
#include "qt/drive_list.hpp"
#include "qt/folder_dialog.hpp"
#include "qt/form_widgets.hpp"
#include "qt/meeting_dialog.hpp"
#include "qt/message_boxes.hpp"

#include <QMainWindow>
#include <QPointer>

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSocketNotifier;
class QTimer;

namespace oddsconv::qt {

class MainWindow final : public QMainWindow, private MainWindowView {
    Q_OBJECT

public:
    // Builds and loads the window: notes text, saved folders and mode, the
    // mode's pane.
    MainWindow(VenueTable venues, std::filesystem::path settingsPath, MessageBoxes& boxes,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    MainWindowPresenter& presenter() { return presenter_; }
    const MainWindowLogic& logic() const { return presenter_.logic(); }
    WindowInterface& windowInterface() { return interface_; }

    // The controls by role, the fields, buttons and menu entries.
    QWidget* control(ControlRole role) const { return (*controls_)[role]; }
    QLineEdit* field(FolderField field) const;
    QPushButton* convertButton(Pane pane) const;
    QPushButton* browseButton(int index) const;
    QPlainTextEdit* notes() const;
    QAction* menuEntry(MenuRole role) const;

    // The open folder dialog, if any.
    FolderDialog* folderDialog() const { return folderDialog_; }
    // Where the folder dialog finds its drives (tests give their own).
    void setDriveSource(DriveSource drives) { drives_ = std::move(drives); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void watchNotifications();

    // MainWindowView
    void setCaption(TextView caption) override;
    void setNotes(TextView notes) override;
    Text fieldText(FolderField field) const override;
    void setFieldText(FolderField field, TextView text) override;
    void placePane(Pane pane, int leftTwips, bool shown) override;
    void focus(ControlRole role) override;
    void setMenuEntry(MenuRole role, bool checked, bool enabled) override;
    void setTooltip(ControlRole role, TextView text) override;
    void setTimer(std::optional<std::chrono::milliseconds> wait) override;
    void notificationsChanged() override { watchNotifications(); }
    void showVersionBox() override;
    bool folderDialogOpen() const override { return folderDialog_ != nullptr; }
    void openFolderDialog(TextView fieldText) override;
    void raiseFolderDialog() override;
    void closeFolderDialog() override;
    void closeWindow() override { close(); }
    UserInterface& userInterface() override { return interface_; }

    WindowInterface interface_;
    std::unique_ptr<FormWidgets> controls_;
    std::vector<std::pair<MenuRole, QAction*>> menuEntries_;
    QTimer* autoTimer_ = nullptr;
    QSocketNotifier* autoNotifier_ = nullptr;
    DriveSource drives_ = mountedFileSystems;
    QPointer<FolderDialog> folderDialog_;
    MainWindowPresenter presenter_;
};

} // namespace oddsconv::qt
