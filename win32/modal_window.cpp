/*
 * Runs a form's window modally and hands the input back to its owner exactly once, whether close()
 * or the end of the loop comes first.
 */
#include "win32/modal_window.hpp"

#include "win32/message_loop.hpp"

namespace oddsconv::win32 {

void ModalWindow::runModal() {
    if (!isOpen())
        return;
    if (owner_ && IsWindowEnabled(owner_)) {
        EnableWindow(owner_, FALSE);
        ownerDisabled_ = true;
    }
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
    runWhileOpen(hwnd());
    giveInputBack();
}

void ModalWindow::giveInputBack() {
    if (!ownerDisabled_)
        return;
    ownerDisabled_ = false;
    EnableWindow(owner_, TRUE);
    SetActiveWindow(owner_);
}

void ModalWindow::close() {
    // The owner must be enabled before the window is destroyed, because Windows does not activate
    // a disabled window.
    giveInputBack();
    if (isOpen())
        DestroyWindow(hwnd());
}

} // namespace oddsconv::win32
