// The main window in Qt: the SPAT4 pane, the D-net pane and the notes pane,
// of which one is shown at a time, and the menus that switch between them.
// What the window does lives in MainWindowLogic; this class draws it and
// forwards the events.
#pragma once

#include "frontend/main_window_logic.hpp"
#include "frontend/panes.hpp"
#include "settings/settings.hpp"
#include "settings/venue_registry.hpp"
#include "ui/drive_list.hpp"
#include "ui/fm_path.hpp"
#include "ui/window_interface.hpp"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

class QAction;
class QSocketNotifier;
class QTimer;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace oddsconv {

class MessageBoxes;

class FmMain : public QMainWindow {
    Q_OBJECT

public:
    // Loads the window: notes text, saved folders and mode, the mode's pane.
    FmMain(VenueTable venues, std::filesystem::path settingsPath, MessageBoxes& boxes,
           QWidget* parent = nullptr);
    ~FmMain() override;

    ConvertMode convertMode() const { return logic_.mode(); }

    // The four folder fields in the order of the settings file.
    FolderTexts folderTexts() const;

    // Saves the settings unless this has already been done; every way the
    // program ends comes through here.
    void saveSettingsOnce();

    // Controls, as arrays by index.
    QWidget* picture1(int i) const { return picture1_.at(static_cast<std::size_t>(i)); }
    QLineEdit* text1(int i) const { return text1_.at(static_cast<std::size_t>(i)); }
    QLineEdit* text2(int i) const { return text2_.at(static_cast<std::size_t>(i)); }
    QPushButton* command1(int i) const { return command1_.at(static_cast<std::size_t>(i)); }
    QPushButton* command2(int i) const { return command2_.at(static_cast<std::size_t>(i)); }
    QPlainTextEdit* text3() const { return text3_; }
    QAction* menuSpat() const { return menuSpat_; }
    QAction* menuDnet() const { return menuDnet_; }
    QAction* menuAuto() const { return menuAuto_; }
    QAction* menuEnd() const { return menuEnd_; }
    QAction* menuWar() const { return menuWar_; }
    QAction* menuVer() const { return menuVer_; }

    // The open folder chooser, if any, and the field it serves (1 to 4).
    FmPath* folderChooser() const { return fmPath_; }
    std::int16_t pickerTarget() const { return logic_.pickerTarget(); }

    const ConversionRun& conversionRun() const { return logic_.run(); }
    // How the last run started by a convert button ended.
    std::optional<RunOutcome> lastRunOutcome() const { return logic_.lastRunOutcome(); }
    WindowInterface& windowInterface() { return interface_; }

    // Where the folder chooser finds its drives (tests give their own).
    void setDriveSource(DriveSource drives) { drives_ = std::move(drives); }

    // The automatic refresh: its clock (tests script one), and what the
    // window does when its timer fires.
    void setClock(std::function<AutoRefresh::Clock::time_point()> clock) {
        clock_ = std::move(clock);
    }
    void autoRefreshTick();
    const MainWindowLogic& logic() const { return logic_; }

    void showSpatPane() { showPane(Pane::Spat4); }
    void showDnetPane() { showPane(Pane::Dnet); }
    void showNotesPane() { showPane(Pane::Notes); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPane(Pane pane, const QString& convertCaption);
    void buildNotesPane();
    void buildMenus();
    void showPane(Pane pane);
    void choosePane(Pane pane);
    void menuAutoToggled(bool checked);
    void folderChanged(FolderField field, const QString& text);
    void showAutoRefresh(std::optional<AutoRefresh::Clock::time_point> next);
    void watchNotifications();
    void command1Click(Pane pane);
    void command2Click(int index);
    void pickerConfirmed();
    QLineEdit* field(FolderField field) const;

    MainWindowLogic logic_;
    WindowInterface interface_;
    DriveSource drives_ = mountedFileSystems;

    std::array<QWidget*, 3> picture1_{};
    std::array<QGroupBox*, 2> frame1_{};
    std::array<QGroupBox*, 2> frame2_{};
    std::array<QLineEdit*, 2> text1_{};
    std::array<QLineEdit*, 2> text2_{};
    std::array<QPushButton*, 2> command1_{};
    std::array<QPushButton*, 4> command2_{};
    QPlainTextEdit* text3_ = nullptr;
    QAction* menuSpat_ = nullptr;
    QAction* menuDnet_ = nullptr;
    QAction* menuAuto_ = nullptr;
    QTimer* autoTimer_ = nullptr;
    QSocketNotifier* autoNotifier_ = nullptr;
    std::function<AutoRefresh::Clock::time_point()> clock_ = [] {
        return AutoRefresh::Clock::now();
    };
    QAction* menuEnd_ = nullptr;
    QAction* menuWar_ = nullptr;
    QAction* menuVer_ = nullptr;
    QPointer<FmPath> fmPath_;
};

} // namespace oddsconv
