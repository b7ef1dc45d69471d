/*
 * Shows a small modal box with three lines of text in a sunken pane above an OK button. The
 * constructor makes the pane first, because the three labels are its children, then sizes the
 * window for its DPI and centres it on a monitor. showVersionBox keeps the object on its stack for
 * the length of the modal run.
 */
#include "win32/fm_ver.hpp"

#include "win32/control_ids.hpp"

namespace oddsconv::win32 {

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kClientWidth = 2010;
constexpr int kClientHeight = 1605;

} // namespace

FmVer::FmVer(HWND owner) : ModalWindow(owner) {
    // Created with no size; place() gives the real one once the DPI of the window is known.
    if (!create(kFmVerClass, L"ﾊﾞｰｼﾞｮﾝ", kStyle, kExStyle, 0, 0, 0, 0, owner))
        return;
    picture1_ = createPane(hwnd(), kVerPicture1, WS_EX_CLIENTEDGE);
    lbProc_ = createControl(L"STATIC", L"SPAT4・D-net", SS_CENTER, picture1_, kLbProc);
    lbUser_ = createControl(L"STATIC", L"ｵｯｽﾞ変換ﾂｰﾙ", SS_CENTER, picture1_, kLbUser);
    lbVer_ = createControl(L"STATIC", L"Ver 1.05", SS_CENTER, picture1_, kLbVer);
    // OK is also the button of the Esc key.
    command1_ =
        createControl(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, hwnd(), IDOK);
    layout_.add(picture1_, {90, 105, 1860, 960});
    // The rectangles of the three labels count from the pane's corner, not from the window's.
    layout_.add(lbProc_, {15, 60, 1770, 210});
    layout_.add(lbUser_, {30, 270, 1740, 240});
    layout_.add(lbVer_, {30, 585, 1740, 255});
    layout_.add(command1_, {270, 1155, 1500, 360});

    // Centred on the screen of the owner.
    const UINT dpi = dpiOf(hwnd());
    // The size must be final before the frame is measured for centring.
    place(dpi);
    // GetMonitorInfoW needs the structure's size filled in beforehand.
    MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT frame{};
    GetWindowRect(hwnd(), &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const RECT& screen = monitor.rcMonitor;
    // Adding the monitor's own left and top matters on a second screen. With a screen from 1920 to
    // 3840 and a frame 200 wide, left is 1920 + (1920 - 200) / 2 = 2780.
    SetWindowPos(hwnd(), nullptr, screen.left + (screen.right - screen.left - width) / 2,
                 screen.top + (screen.bottom - screen.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(command1_);
}

void FmVer::place(UINT dpi) {
    placeControls(hwnd(), font_, layout_, dpi);
    sizeForClientTwips(hwnd(), kClientWidth, kClientHeight, kStyle, kExStyle, false, dpi);
}

LRESULT FmVer::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // OK, Enter and Esc close the box.
        if (controlIdOf(wParam) == IDOK || controlIdOf(wParam) == IDCANCEL)
            close();
        return 0;
    case WM_CLOSE:
        close();
        return 0;
    case WM_CTLCOLORSTATIC:
        // The service and version lines lie on the box without a background
        // of their own.
        if (reinterpret_cast<HWND>(lParam) != lbUser_) {
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    default:
        break;
    }
    return ModalWindow::handle(message, wParam, lParam);
}

void showVersionBox(HWND owner) {
    FmVer box(owner);
    box.runModal();
}

} // namespace oddsconv::win32
