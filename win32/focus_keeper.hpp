// The control of a window that has the keyboard focus while the window is
// active: taken down when the window goes inactive and given back when it is
// active again. A window that is not a dialog would otherwise take the focus
// itself, and keys would reach none of its controls.
#pragma once

#include <windows.h>

namespace oddsconv::win32 {

class FocusKeeper {
public:
    // The control to have the focus, now if the window is active.
    void set(HWND window, HWND control);
    HWND control() const { return control_; }

    // WM_ACTIVATE of the window; true when it gave the focus back, and the
    // message is then handled.
    bool activate(HWND window, WPARAM wParam);

private:
    HWND control_ = nullptr;
};

} // namespace oddsconv::win32
