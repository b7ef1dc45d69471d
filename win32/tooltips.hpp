// The tooltips of a window's controls: one tooltip window for all of them, a
// tool per control (a tool without text shows nothing), its text set and
// read by the control.
#pragma once

#include "text/unicode.hpp"

#include <windows.h>

namespace oddsconv::win32 {

class Tooltips {
public:
    // The tooltip window of the owner, which goes with it.
    void create(HWND owner);
    void add(HWND control);
    void setText(HWND control, TextView text);
    Text text(HWND control) const;

private:
    HWND window_ = nullptr;
};

} // namespace oddsconv::win32
