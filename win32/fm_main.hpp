// The main window in Win32: the SPAT4 pane, the D-net pane and the notes
// pane, of which one is shown at a time, and the menus that switch between
// them. What the window does lives in MainWindowLogic; this class draws it
// and forwards the events.
#pragma once

#include "frontend/main_window_logic.hpp"
#include "frontend/panes.hpp"
#include "settings/settings.hpp"
#include "settings/venue_registry.hpp"
#include "win32/drive_list.hpp"
#include "win32/fm_path.hpp"
#include "win32/focus_keeper.hpp"
#include "win32/layout.hpp"
#include "win32/window.hpp"
#include "win32/window_interface.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace oddsconv::win32 {

class MessageBoxes;

class FmMain final : public Window {
public:
    // Makes and loads the window (notes text, saved folders and mode, the
    // mode's pane); show() puts it on the screen.
    FmMain(VenueTable venues, std::filesystem::path settingsPath, MessageBoxes& boxes);
    ~FmMain() override;

    void show(int how = SW_SHOWNORMAL);

    ConvertMode convertMode() const { return logic_.mode(); }

    // The four folder fields in the order of the settings file.
    FolderTexts folderTexts() const;

    // Saves the settings unless this has already been done; every way the
    // window closes comes through here.
    void saveSettingsOnce();

    // The window caption (the shown pane's, unless the logic sets another).
    void setCaption(TextView caption);

    // The check mark of a checkable menu entry.
    void setMenuChecked(int id, bool checked);

    // Controls, as arrays by index.
    HWND picture1(int i) const { return picture1_.at(static_cast<std::size_t>(i)); }
    HWND frame1(int i) const { return frame1_.at(static_cast<std::size_t>(i)); }
    HWND frame2(int i) const { return frame2_.at(static_cast<std::size_t>(i)); }
    HWND text1(int i) const { return text1_.at(static_cast<std::size_t>(i)); }
    HWND text2(int i) const { return text2_.at(static_cast<std::size_t>(i)); }
    HWND command1(int i) const { return command1_.at(static_cast<std::size_t>(i)); }
    HWND command2(int i) const { return command2_.at(static_cast<std::size_t>(i)); }
    HWND text3() const { return text3_; }
    HFONT notesFont() const { return notesFont_.handle(); }

    // The open folder chooser, if any, and the field it serves (1 to 4).
    FmPath* folderChooser() const;
    std::int16_t pickerTarget() const { return logic_.pickerTarget(); }

    const ConversionRun& conversionRun() const { return logic_.run(); }
    // How the last run started by a convert button ended.
    std::optional<RunOutcome> lastRunOutcome() const { return logic_.lastRunOutcome(); }
    WindowInterface& windowInterface() { return interface_; }

    // Where the folder chooser finds its drives (tests give their own).
    void setDriveSource(DriveSource drives) { drives_ = std::move(drives); }

    // The automatic refresh: its clock (tests script one), what the window
    // does when its timer fires, and the tooltip of a convert button.
    using Clock = AutoRefresh::Clock;
    void setClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }
    void autoRefreshTick();
    const MainWindowLogic& logic() const { return logic_; }
    Text convertTooltip(int i) const;

    void showSpatPane() { showPane(Pane::Spat4); }
    void showDnetPane() { showPane(Pane::Dnet); }
    void showNotesPane() { showPane(Pane::Notes); }

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void buildPane(Pane pane, const wchar_t* convertCaption);
    void buildNotesPane();
    void place(UINT dpi) override;
    void showPane(Pane pane);
    void choosePane(Pane pane);
    void command(int id, HWND control);
    void menuAutoToggled();
    void folderChanged(FolderField field);
    void showAutoRefresh(std::optional<Clock::time_point> next);
    void buildTooltips();
    void command1Click(Pane pane);
    void command2Click(int index);
    void pickerConfirmed(const Text& folder);
    void closeWindow();
    HWND field(FolderField field) const;
    std::optional<FolderField> fieldOfControl(int id) const;
    void setFieldText(HWND field, TextView text);

    MainWindowLogic logic_;
    WindowInterface interface_;
    DriveSource drives_ = logicalDrives;

    std::array<HWND, 3> picture1_{};
    std::array<HWND, 2> frame1_{};
    std::array<HWND, 2> frame2_{};
    std::array<HWND, 2> text1_{};
    std::array<HWND, 2> text2_{};
    std::array<HWND, 2> command1_{};
    std::array<HWND, 4> command2_{};
    HWND text3_ = nullptr;
    FocusKeeper focus_;
    HWND tooltips_ = nullptr;
    std::function<Clock::time_point()> clock_ = [] { return Clock::now(); };
    Layout layout_;
    Font windowFont_;
    Font notesFont_;
    std::unique_ptr<FmPath> fmPath_;
};

} // namespace oddsconv::win32
