#include "win32/main_menu.hpp"

#include "win32/control_ids.hpp"

#include <array>

namespace oddsconv::win32 {

namespace {

// MenuFile: MenuSpat, MenuDnet, MenuAuto, MenuBlank2, MenuEnd.
constexpr std::array kFileItems{
    MenuItem{MenuItemKind::Command, kMenuSpat, L"SPAT4変換(&S)"},
    MenuItem{MenuItemKind::Command, kMenuDnet, L"D-net変換(&D)"},
    MenuItem{MenuItemKind::Checkable, kMenuAuto, L"自動変換(&A)"},
    MenuItem{MenuItemKind::Separator, 0, nullptr},
    MenuItem{MenuItemKind::Command, kMenuEnd, L"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
};

// MenuHelp: MenuWar, MenuBlank1, MenuVer.
constexpr std::array kHelpItems{
    MenuItem{MenuItemKind::Command, kMenuWar, L"説明(&C)"},
    MenuItem{MenuItemKind::Separator, 0, nullptr},
    MenuItem{MenuItemKind::Command, kMenuVer, L"ﾊﾞｰｼﾞｮﾝ(&V)"},
};

constexpr std::array kColumns{
    MenuColumn{L"ﾌｧｲﾙ(&F)", kFileItems},
    MenuColumn{L"ﾍﾙﾌﾟ(&H)", kHelpItems},
};

} // namespace

std::span<const MenuColumn> mainMenus() {
    return kColumns;
}

HMENU buildMenuBar(std::span<const MenuColumn> columns) {
    HMENU bar = CreateMenu();
    for (const MenuColumn& column : columns) {
        HMENU popup = CreatePopupMenu();
        for (const MenuItem& item : column.items) {
            if (item.kind == MenuItemKind::Separator)
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            else
                AppendMenuW(popup, MF_STRING | MF_UNCHECKED, static_cast<UINT_PTR>(item.id),
                            item.caption);
        }
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), column.caption);
    }
    return bar;
}

} // namespace oddsconv::win32
