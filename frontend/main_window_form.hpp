// The main window as data: its three panes and their controls, the menus,
// the window captions, and which control of a pane does what.
#pragma once

#include "frontend/form.hpp"
#include "frontend/panes.hpp"

#include <optional>
#include <span>

namespace oddsconv {

const WindowForm& mainWindowForm();

// The window caption while the pane is shown.
Text paneCaption(Pane pane);

// A pane that is not shown stands at this left position, out of the window;
// the shown one at its own.
inline constexpr int kOutOfWindow = -20000;
int shownLeft(Pane pane);

ControlRole paneRole(Pane pane);
ControlRole fieldRole(FolderField field);
// A pane's convert button, and the pane of a convert button.
ControlRole convertRole(Pane pane);
std::optional<Pane> paneOfConvert(ControlRole role);
// The "..." buttons by index (0 to 3, in the order of the fields), and the
// index of one.
ControlRole browseRole(int index);
std::optional<int> browseIndex(ControlRole role);
// The field of the role, if it is one.
std::optional<FolderField> fieldOfRole(ControlRole role);
// The control that takes the keyboard focus when the pane is shown.
ControlRole firstControl(Pane pane);

// The menus: a column of the menu bar holds entries, each a command, a
// command that carries a check mark, or a separator.
enum class MenuRole { File, ShowSpat4, ShowDnet, AutoRefresh, Quit, Help, ShowNotes, Version };
enum class MenuEntryKind { Command, Checkable, Separator };

struct MenuEntry {
    MenuEntryKind kind;
    std::optional<MenuRole> role; // nothing for a separator
    TextView caption;             // "&" before the access key
};

struct MenuColumn {
    MenuRole role;
    TextView caption;
    std::span<const MenuEntry> entries;
};

// The menu bar, in its order.
std::span<const MenuColumn> mainMenus();

} // namespace oddsconv
