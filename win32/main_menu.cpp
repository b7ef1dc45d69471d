/*
 * Turns the menu table into a Win32 menu bar, one popup per column, filled entry by entry and then
 * hung on the bar.
 */
#include "win32/main_menu.hpp"

#include "win32/control_ids.hpp"
#include "win32/win32_text.hpp"

namespace oddsconv::win32 {

HMENU buildMenuBar(std::span<const MenuColumn> columns) {
    HMENU bar = CreateMenu();
    for (const MenuColumn& column : columns) {
        HMENU popup = CreatePopupMenu();
        for (const MenuEntry& entry : column.entries) {
            // Only a separator may lack a role: the other branch dereferences it for the command
            // identifier.
            if (entry.kind == MenuEntryKind::Separator)
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            else
                AppendMenuW(popup, MF_STRING | MF_UNCHECKED,
                            static_cast<UINT_PTR>(menuId(*entry.role)),
                            wide(entry.caption).c_str());
        }
        // From here the bar owns the popup, and destroying the bar destroys it too.
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                    wide(column.caption).c_str());
    }
    return bar;
}

} // namespace oddsconv::win32
