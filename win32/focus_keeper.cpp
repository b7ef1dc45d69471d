/*
 * Saves the focused child when a window is deactivated and focuses it again on activation,
 * provided it is set, enabled and visible; otherwise activate() returns false.
 */
#include "win32/focus_keeper.hpp"

namespace oddsconv::win32 {

void FocusKeeper::set(HWND window, HWND control) {
    control_ = control;
    if (GetActiveWindow() == window)
        SetFocus(control_);
}

bool FocusKeeper::activate(HWND window, WPARAM wParam) {
    // The high word of wParam holds the minimized state, so it is masked off.
    if ((wParam & 0xFFFF) == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused && IsChild(window, focused))
            control_ = focused;
        return false;
    }
    if (!control_ || !IsWindowEnabled(control_) || !IsWindowVisible(control_))
        return false;
    SetFocus(control_);
    return true;
}

} // namespace oddsconv::win32
