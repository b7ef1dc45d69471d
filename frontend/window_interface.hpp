// The engine's user interface as a main window gives it: message boxes with
// the program's title over the window, and the meeting selection dialog.
#pragma once

#include "engine/user_interface.hpp"
#include "frontend/message_boxes.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace oddsconv {

// Dialog: a front end's selection dialog, made with the lines, the boxes and
// the owner, with runModal() and choice().
template <typename Owner, typename Dialog> class WindowInterface final : public UserInterface {
public:
    // Runs the selection dialog until it closes; modally unless a test says
    // otherwise.
    using DialogRunner = std::function<void(Dialog&)>;

    explicit WindowInterface(MessageBoxes<Owner>& boxes)
        : boxes_(boxes), runDialog_([](Dialog& dialog) { dialog.runModal(); }) {}

    void setOwner(Owner owner) { owner_ = owner; }
    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }

    void showMessage(TextView text, MessageIcon icon) override {
        boxes_.show(owner_, programMessage(text, icon, MessageButtons::Ok));
    }
    bool askYesNo(TextView question, MessageIcon icon) override {
        return boxes_.show(owner_, programMessage(question, icon, MessageButtons::YesNo));
    }
    std::optional<std::vector<int>> chooseMeetings(const std::vector<Text>& lines) override {
        Dialog dialog(lines, boxes_, owner_);
        runDialog_(dialog);
        return dialog.choice();
    }

private:
    MessageBoxes<Owner>& boxes_;
    Owner owner_{};
    DialogRunner runDialog_;
};

} // namespace oddsconv
