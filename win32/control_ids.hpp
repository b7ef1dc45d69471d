// The identifiers of the windows' controls and menu entries, and the names of
// their window classes, all derived from the forms (frontend/). Shared with
// the program that drives the window in the end-to-end test, which finds the
// windows and controls by them.
#pragma once

#include "frontend/form.hpp"
#include "frontend/main_window_form.hpp"

#include <string>

namespace oddsconv::win32 {

// A control's identifier: the first one plus its role's place. The button
// that Enter presses has the system's IDOK and the one that Esc presses
// IDCANCEL, which the keys of a dialog send.
inline constexpr int kFirstControlId = 2000;
constexpr int controlId(ControlRole role) {
    return kFirstControlId + static_cast<int>(role);
}
int controlId(const ControlForm& control);

// A menu entry's identifier: the first one plus its role's place.
inline constexpr int kFirstMenuId = 1100;
constexpr int menuId(MenuRole role) {
    return kFirstMenuId + static_cast<int>(role);
}

// The window class of a form, which is also the window's name: the form's.
std::wstring windowClassOf(const WindowForm& form);
// The class of the panes and boxes that hold controls.
inline constexpr wchar_t kPaneClass[] = L"OddsconvPane";

} // namespace oddsconv::win32
