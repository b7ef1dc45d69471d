/*
 * Derives control identifiers and window class names from the forms' flags, roles and names.
 */
#include "win32/control_ids.hpp"

#include <windows.h>

namespace oddsconv::win32 {

int controlId(const ControlForm& control) {
    // Tested first, so a control with both flags gets IDOK.
    if (control.flags.enterPresses)
        return IDOK;
    if (control.flags.escapePresses)
        return IDCANCEL;
    return controlId(control.role);
}

std::wstring windowClassOf(const WindowForm& form) {
    return std::wstring(form.name.begin(), form.name.end());
}

} // namespace oddsconv::win32
