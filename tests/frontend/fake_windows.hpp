// The windows without a toolkit: views that record what the presenters show
// and let a test act as a person would (type, press, pick), for the tests of
// what the windows do.
#pragma once

#include "frontend/directory_lines.hpp"
#include "frontend/folder_dialog_presenter.hpp"
#include "frontend/main_window_presenter.hpp"
#include "frontend/meeting_dialog_logic.hpp"
#include "frontend/startup.hpp"
#include "frontend/window_interface.hpp"
#include "support/scripted_message_boxes.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>

namespace oddsconv::test {

// The window a box or a dialog is shown over.
using FakeOwner = const void*;
using FakeBoxes = ScriptedMessageBoxes<FakeOwner>;

// The selection dialog: the lines, the marks a test clicks, its OK.
class FakeMeetingDialog {
public:
    FakeMeetingDialog(const std::vector<Text>& meetings, MessageBoxes<FakeOwner>& boxes, FakeOwner)
        : lines(meetings), logic_(boxes) {}

    void runModal() {} // a test's runner works the dialog
    const std::optional<std::vector<int>>& choice() const { return logic_.choice(); }

    // A click on a line marks or unmarks it.
    void click(int position) {
        if (!marks.erase(position))
            marks.insert(position);
    }
    void pressOk() {
        if (logic_.confirm(this, std::vector<int>(marks.begin(), marks.end()), lines.size()))
            open = false;
    }
    void closeBox() { open = false; }

    std::vector<Text> lines;
    std::set<int> marks;
    bool open = true;

private:
    MeetingDialogLogic<FakeOwner> logic_;
};

// The folder dialog over the real folders: its directory list lists them
// as the toolkits' lists do.
class FakeFolderDialog final : public FolderDialogView {
public:
    FakeFolderDialog(std::vector<Text> drives, FolderDialogPresenter::Confirmed confirmed)
        : presenter(*this, std::move(drives), std::move(confirmed)) {}

    std::optional<Text> listFolder(TextView folder) override {
        const std::optional<DirectoryListing> listed = listDirectory(folder);
        if (!listed)
            return std::nullopt;
        listing = *listed;
        return listing.path;
    }
    void showDrive(std::optional<std::size_t> index) override { shownDrive = index; }
    void closeDialog() override { shown = false; }

    // A double-click on the line that names the folder.
    void doubleClick(TextView folder) {
        const auto line = std::find_if(listing.lines.begin(), listing.lines.end(),
                                       [&](const DirectoryLine& l) { return l.folder == folder; });
        ASSERT_NE(line, listing.lines.end()) << "no line for " << toUtf8(folder);
        const Text opened = line->folder;
        ASSERT_TRUE(listFolder(opened));
        presenter.folderOpened(listing.path);
    }

    DirectoryListing listing;
    std::optional<std::size_t> shownDrive;
    bool shown = true;
    int raised = 0;
    FolderDialogPresenter presenter;
};

class FakeMainWindow final : public MainWindowView {
public:
    using Interface = WindowInterface<FakeOwner, FakeMeetingDialog>;

    // Start-up in the current folder, and the window loaded.
    explicit FakeMainWindow(std::vector<Text> drives = {})
        : interface(boxes), startup_(prepareStartup(std::filesystem::current_path())),
          drives_(std::move(drives)), presenter_(std::make_unique<MainWindowPresenter>(
                                          *this, startup_.venues, startup_.paths.settingsPath)) {
        interface.setOwner(this);
        presenter_->load();
    }

    MainWindowPresenter& presenter() { return *presenter_; }
    const MainWindowLogic& logic() const { return presenter_->logic(); }

    // As a person does it: the text typed at the end of a field; a field's
    // whole text replaced (pasted, or set by the folder dialog).
    void type(FolderField field, TextView text) {
        replace(field, fields[static_cast<std::size_t>(field)] + Text(text));
    }
    void replace(FolderField field, TextView text) {
        fields[static_cast<std::size_t>(field)] = Text(text);
        presenter_->folderEdited(field);
    }
    const Text& field(FolderField f) const { return fields[static_cast<std::size_t>(f)]; }

    // The close box.
    void closeBox() { closeWindow(); }

    // The panes that can be seen, by index.
    std::vector<int> visiblePanes() const {
        std::vector<int> shown;
        for (const Pane pane : kPanes) {
            if (panes[static_cast<std::size_t>(paneIndex(pane))].shown)
                shown.push_back(paneIndex(pane));
        }
        return shown;
    }
    int paneLeft(Pane pane) const { return panes[static_cast<std::size_t>(paneIndex(pane))].left; }
    bool menuChecked(MenuRole role) const { return menus.at(role).checked; }
    bool menuEnabled(MenuRole role) const { return menus.at(role).enabled; }
    Text tooltip(ControlRole role) const {
        const auto found = tooltips.find(role);
        return found == tooltips.end() ? Text() : found->second;
    }
    FakeFolderDialog* folderDialog() const {
        return dialog_ && dialog_->shown ? dialog_.get() : nullptr;
    }

    // MainWindowView
    void setCaption(TextView text) override { caption = Text(text); }
    void setNotes(TextView text) override { notes = Text(text); }
    Text fieldText(FolderField f) const override { return field(f); }
    void setFieldText(FolderField f, TextView text) override { replace(f, text); }
    void placePane(Pane pane, int left, bool shown) override {
        panes[static_cast<std::size_t>(paneIndex(pane))] = {left, shown};
    }
    void focus(ControlRole role) override { focused = role; }
    void setMenuEntry(MenuRole role, bool checked, bool enabled) override {
        menus[role] = {checked, enabled};
    }
    void setTooltip(ControlRole role, TextView text) override { tooltips[role] = Text(text); }
    void setTimer(std::optional<std::chrono::milliseconds> wait) override { timer = wait; }
    void notificationsChanged() override {}
    void showVersionBox() override { ++versionBoxes; }
    bool folderDialogOpen() const override { return folderDialog() != nullptr; }
    void openFolderDialog(TextView fieldText) override {
        dialog_ = std::make_unique<FakeFolderDialog>(
            drives_, [this](const Text& folder) { presenter_->folderChosen(folder); });
        dialog_->presenter.load(fieldText);
    }
    void raiseFolderDialog() override { ++dialog_->raised; }
    void closeFolderDialog() override {
        if (dialog_)
            dialog_->shown = false;
    }
    void closeWindow() override {
        presenter_->closing();
        closed = true;
    }
    UserInterface& userInterface() override { return interface; }

    struct PanePlace {
        int left = 0;
        bool shown = false;
    };
    struct MenuState {
        bool checked = false;
        bool enabled = false;
    };

    FakeBoxes boxes;
    Interface interface;
    Text caption;
    Text notes;
    std::array<Text, 4> fields;
    std::array<PanePlace, 3> panes;
    std::optional<ControlRole> focused;
    std::map<MenuRole, MenuState> menus;
    std::map<ControlRole, Text> tooltips;
    std::optional<std::chrono::milliseconds> timer;
    int versionBoxes = 0;
    bool closed = false;

private:
    StartupState startup_;
    std::vector<Text> drives_;
    std::unique_ptr<FakeFolderDialog> dialog_;
    std::unique_ptr<MainWindowPresenter> presenter_;
};

} // namespace oddsconv::test
