#include "win32/fm_path.hpp"

#include "frontend/accessible_names.hpp"
#include "platform/files.hpp"
#include "win32/accessible_name.hpp"
#include "win32/control_ids.hpp"
#include "win32/win32_text.hpp"

namespace oddsconv::win32 {

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kClientLeft = 6045;
constexpr int kClientTop = 1380;
constexpr int kClientWidth = 3480;
constexpr int kClientHeight = 4080;
constexpr int kDropDownLines = 8;
// A double-click opens its line once the list has finished with the click.
constexpr UINT kOpenLine = WM_APP + 1;

Text currentFolder() {
    const auto folder = platform::currentFolder();
    return folder ? platform::textOfPath(*folder) : Text(U"C:\\");
}

} // namespace

FmPath::FmPath(HWND owner, const DriveSource& drives, Confirmed confirmed)
    : owner_(owner), logic_(drives(),
                            [this](TextView folder) -> std::optional<Text> {
                                if (!dir1_.setPath(folder))
                                    return std::nullopt;
                                return dir1_.path();
                            }),
      confirmed_(std::move(confirmed)) {
    if (!create(kFmPathClass, L"ﾌｫﾙﾀﾞの指定", kStyle, kExStyle, 0, 0, 0, 0, owner))
        return;
    drive1_ = createControl(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
                            hwnd(), kDrive1);
    for (const Text& drive : logic_.drives())
        SendMessageW(drive1_, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(driveLine(drive)).c_str()));
    dir1_.attach(createControl(L"LISTBOX", L"",
                               LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                   LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP |
                                   WS_GROUP,
                               hwnd(), kDir1));
    command1_ =
        createControl(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, hwnd(), IDOK);
    // The Esc key sends IDCANCEL, as this button does.
    command2_ = createControl(L"BUTTON", L"ｷｬﾝｾﾙ", BS_PUSHBUTTON | WS_TABSTOP, hwnd(), IDCANCEL);
    setAccessibleName(drive1_, kDriveListName);
    setAccessibleName(dir1_.handle(), kDirectoryListName);
    layout_.add(drive1_, {90, 105, 3345, 300});
    layout_.add(dir1_.handle(), {90, 525, 3300, 3030});
    layout_.add(command1_, {360, 3675, 1515, 360});
    layout_.add(command2_, {1890, 3675, 1515, 360});

    // The client area at a fixed place from the top left corner of the
    // owner's screen.
    const UINT dpi = dpiOf(hwnd());
    place(dpi);
    MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT client{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&client, kStyle, FALSE, kExStyle, dpi);
    SetWindowPos(hwnd(), nullptr,
                 monitor.rcMonitor.left + twipsToPixels(kClientLeft, dpi) + client.left,
                 monitor.rcMonitor.top + twipsToPixels(kClientTop, dpi) + client.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The directory list starts in the current folder of the process, and
    // has the keyboard focus.
    logic_.load(Text(), currentFolder());
    showDrive();
    focus_.set(hwnd(), dir1_.handle());
}

void FmPath::place(UINT dpi) {
    placeControls(hwnd(), font_, layout_, dpi);
    // A drop-down list's height includes its open list.
    const RECT drive = pixelRect({90, 105, 3345, 300}, dpi);
    SetWindowPos(drive1_, nullptr, 0, 0, drive.right - drive.left,
                 (drive.bottom - drive.top) * (kDropDownLines + 1), SWP_NOMOVE | SWP_NOZORDER);
    dir1_.setDpi(dpi);
    sizeForClientTwips(hwnd(), kClientWidth, kClientHeight, kStyle, kExStyle, false, dpi);
}

void FmPath::load(TextView fieldText) {
    logic_.load(fieldText, currentFolder());
    showDrive();
}

void FmPath::show() {
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
}

// The drive of the folder listed, or none when no drive holds it.
void FmPath::showDrive() {
    const std::optional<std::size_t> shown = logic_.shownDriveIndex();
    SendMessageW(drive1_, CB_SETCURSEL,
                 shown ? static_cast<WPARAM>(*shown) : static_cast<WPARAM>(-1), 0);
}

void FmPath::drive1Change() {
    const LRESULT index = SendMessageW(drive1_, CB_GETCURSEL, 0, 0);
    if (index < 0)
        return;
    const auto chosen = static_cast<std::size_t>(index);
    if (chosen < logic_.drives().size() && logic_.drives()[chosen] == logic_.previousDrive())
        return;
    // A drive that cannot be read is set back silently.
    logic_.changeDrive(chosen);
    showDrive();
}

// The drive list follows the folder opened.
void FmPath::openLine(int line) {
    const Text folder = dir1_.folderOfLine(line);
    if (!folder.empty() && dir1_.setPath(folder)) {
        logic_.folderOpened(dir1_.path());
        showDrive();
    }
}

LRESULT FmPath::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        switch (controlIdOf(wParam)) {
        case IDOK:
            // The open folder, not the highlighted line.
            if (confirmed_)
                confirmed_(dir1_.path());
            DestroyWindow(hwnd());
            return 0;
        case IDCANCEL:
            DestroyWindow(hwnd());
            return 0;
        case kDrive1:
            // A change by the keys in the closed list, or a pick in the open
            // list once it has closed.
            if ((notificationOf(wParam) == CBN_SELCHANGE &&
                 SendMessageW(drive1_, CB_GETDROPPEDSTATE, 0, 0) == 0) ||
                notificationOf(wParam) == CBN_CLOSEUP)
                drive1Change();
            return 0;
        case kDir1:
            if (notificationOf(wParam) == LBN_DBLCLK) {
                const LRESULT line = SendMessageW(dir1_.handle(), LB_GETCURSEL, 0, 0);
                PostMessageW(hwnd(), kOpenLine, static_cast<WPARAM>(line), 0);
            }
            return 0;
        default:
            return 0;
        }
    case kOpenLine:
        openLine(static_cast<int>(wParam));
        return 0;
    case WM_ACTIVATE:
        // The focus comes back where it was, at first the directory list.
        if (focus_.activate(hwnd(), wParam))
            return 0;
        break;
    case WM_CLOSE:
        DestroyWindow(hwnd());
        return 0;
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        measure->itemHeight = static_cast<UINT>(DirectoryList::lineHeight(dpiOf(hwnd())));
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->hwndItem == dir1_.handle())
            dir1_.draw(*item);
        return TRUE;
    }
    default:
        break;
    }
    return Window::handle(message, wParam, lParam);
}

} // namespace oddsconv::win32
