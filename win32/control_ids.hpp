// The identifiers of the windows' menu entries and controls. Shared with the
// program that drives the window in the end-to-end test, which finds the
// controls by them.
#pragma once

namespace oddsconv::win32 {

// Menu entries of the main window. A new entry takes the next free number of
// its menu.
enum MenuId : int {
    kMenuSpat = 1101,
    kMenuDnet = 1102,
    kMenuAuto = 1103,
    kMenuEnd = 1109,
    kMenuWar = 1201,
    kMenuVer = 1202,
};

// Controls of the main window; controls of one kind form an array, and the
// identifier of index i is the first identifier plus i.
enum MainControlId : int {
    kPicture1 = 2000, // 0 to 2
    kFrame1 = 2010,   // 0 to 1
    kFrame2 = 2020,   // 0 to 1
    kText1 = 2030,    // 0 to 1
    kText2 = 2040,    // 0 to 1
    kCommand1 = 2050, // 0 to 1
    kCommand2 = 2060, // 0 to 3
    kText3 = 2070,
};

// Controls of the dialogs. Their OK buttons have the system's identifier
// IDOK (1) and the folder chooser's cancel button IDCANCEL (2), which the
// Enter and Esc keys send.
enum DialogControlId : int {
    kDrive1 = 3001,
    kDir1 = 3002,
    kLabel1 = 3101,
    kList1 = 3102,
    kVerPicture1 = 3201,
    kLbProc = 3202,
    kLbUser = 3203,
    kLbVer = 3204,
};

// The window classes, which are also the windows' names.
inline constexpr wchar_t kFmMainClass[] = L"FmMain";
inline constexpr wchar_t kFmPathClass[] = L"FmPath";
inline constexpr wchar_t kFmUYClass[] = L"FmUY";
inline constexpr wchar_t kFmVerClass[] = L"FmVer";
inline constexpr wchar_t kPaneClass[] = L"OddsconvPane";

} // namespace oddsconv::win32
