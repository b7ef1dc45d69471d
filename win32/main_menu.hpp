// The menu bar of the main window, built from one table: an entry is a
// caption with its access key and a command, a separator, or an entry that
// carries a check mark.
#pragma once

#include <windows.h>

#include <span>

namespace oddsconv::win32 {

enum class MenuItemKind { Command, Checkable, Separator };

struct MenuItem {
    MenuItemKind kind;
    int id; // 0 for a separator
    const wchar_t* caption;
};

struct MenuColumn {
    const wchar_t* caption;
    std::span<const MenuItem> items;
};

// The menus of the main window, in their order on the bar.
std::span<const MenuColumn> mainMenus();

// A menu bar of the columns.
HMENU buildMenuBar(std::span<const MenuColumn> columns);

} // namespace oddsconv::win32
