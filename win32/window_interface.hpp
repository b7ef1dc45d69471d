// The engine's user interface as the main window gives it: message boxes over
// the window and the meeting selection dialog.
#pragma once

#include "engine/user_interface.hpp"

#include <windows.h>

#include <functional>

namespace oddsconv::win32 {

class FmUY;
class MessageBoxes;

class WindowInterface final : public UserInterface {
public:
    // Runs the selection dialog until it closes; modally unless a test says
    // otherwise.
    using DialogRunner = std::function<void(FmUY&)>;

    explicit WindowInterface(MessageBoxes& boxes);

    void setOwner(HWND owner) { owner_ = owner; }
    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }

    void showMessage(TextView text, MessageIcon icon) override;
    bool askYesNo(TextView question, MessageIcon icon) override;
    std::optional<std::vector<int>> chooseMeetings(const std::vector<Text>& lines) override;

private:
    HWND owner_ = nullptr;
    MessageBoxes& boxes_;
    DialogRunner runDialog_;
};

} // namespace oddsconv::win32
