// The menu bar of the main window, built from the menu table of its form.
#pragma once

#include "frontend/main_window_form.hpp"

#include <windows.h>

#include <span>

namespace oddsconv::win32 {

// A menu bar of the columns; an entry's identifier is its role's.
HMENU buildMenuBar(std::span<const MenuColumn> columns);

} // namespace oddsconv::win32
