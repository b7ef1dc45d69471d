// The name that screen readers give a control (its accessible name): the
// control answers WM_GETOBJECT with the system's own accessible object for
// it, but for the name. COM must be set up on the thread (the program does so
// at its start); without it the control keeps the system's name.
#pragma once

#include "text/unicode.hpp"

#include <windows.h>

namespace oddsconv::win32 {

void setAccessibleName(HWND control, TextView name);

} // namespace oddsconv::win32
