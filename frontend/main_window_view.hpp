// The main window as MainWindowPresenter sees it: what each front end's
// window gives it to draw on and to read.
#pragma once

#include "engine/user_interface.hpp"
#include "frontend/form.hpp"
#include "frontend/main_window_form.hpp"
#include "frontend/panes.hpp"
#include "text/unicode.hpp"

#include <chrono>
#include <optional>

namespace oddsconv {

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    virtual void setCaption(TextView caption) = 0;
    virtual void setNotes(TextView notes) = 0; // CR LF between lines
    // A folder field: its text as typed, and a new text (the caret after it).
    virtual Text fieldText(FolderField field) const = 0;
    virtual void setFieldText(FolderField field, TextView text) = 0;
    // Moves a pane to the left position; a pane not shown is hidden and
    // disabled, so that neither the eye nor a key reaches it.
    virtual void placePane(Pane pane, int leftTwips, bool shown) = 0;
    // The control to have the keyboard focus while the window is active.
    virtual void focus(ControlRole control) = 0;
    virtual void setMenuEntry(MenuRole entry, bool checked, bool enabled) = 0;
    virtual void setTooltip(ControlRole control, TextView text) = 0;
    // The timer of the automatic refresh: to fire once after the wait, or
    // not at all.
    virtual void setTimer(std::optional<std::chrono::milliseconds> wait) = 0;
    // The automatic refresh's notifications may have changed (another
    // folder, or none): a front end that watches them asks again.
    virtual void notificationsChanged() = 0;
    virtual void showVersionBox() = 0;
    // The folder dialog: whether one is open; a new one loaded on a field's
    // text; the open one in front; the open one closed, if any.
    virtual bool folderDialogOpen() const = 0;
    virtual void openFolderDialog(TextView fieldText) = 0;
    virtual void raiseFolderDialog() = 0;
    virtual void closeFolderDialog() = 0;
    // Closes the window, which comes back as MainWindowPresenter::closing().
    virtual void closeWindow() = 0;
    // The boxes and the selection dialog of a run.
    virtual UserInterface& userInterface() = 0;
};

} // namespace oddsconv
