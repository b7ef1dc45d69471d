/*
 * Shows a DirectoryListing in an owner-drawn list box, where row n of the box is line n of
 * listing_. setPath replaces both together, and painting, folderOfLine and the Enter key look rows
 * up in listing_. attach must come first, since the other steps send messages to the list box.
 * Enter on a row that can be opened is posted to the parent as a double-click; the list does not
 * change folder by itself.
 */
#include "win32/directory_list.hpp"

#include "win32/win32_text.hpp"

#include <commctrl.h>

namespace oddsconv::win32 {

namespace {

constexpr int kIndent = 10; // pixels at 96 DPI per level
constexpr int kLine = 16;   // pixels at 96 DPI
constexpr int kSign = 14;   // width of the folder sign

// MulDiv rounds to the nearest pixel: a 16-pixel line at 144 DPI is 24 pixels high.
int scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

// A folder sign: a yellow folder with a tab; an open one has its front flap
// drawn lower.
void drawFolderSign(HDC dc, RECT box, bool open, UINT dpi) {
    // The pen width and small offsets scale with this: 1 pixel at 96 DPI, 2 at 144.
    const int unit = scaled(1, dpi);
    const int height = box.bottom - box.top;
    // At 96 DPI a 16-pixel line leaves a box 14 high, so the sign runs from 3 to 12 within it.
    const int top = box.top + height / 4;
    const int bottom = box.bottom - height / 6;
    HBRUSH fill = CreateSolidBrush(RGB(0xF0, 0xC8, 0x50));
    HPEN edge = CreatePen(PS_SOLID, unit, RGB(0x90, 0x70, 0x20));
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    HGDIOBJ oldPen = SelectObject(dc, edge);
    Rectangle(dc, box.left, top, box.left + (box.right - box.left) / 2, top + 3 * unit);
    Rectangle(dc, box.left, top + 2 * unit, box.right, bottom);
    if (open) {
        HBRUSH flap = CreateSolidBrush(RGB(0xFF, 0xE0, 0x80));
        SelectObject(dc, flap);
        const POINT front[] = {{box.left + 3 * unit, top + 5 * unit},
                               {box.right + unit, top + 5 * unit},
                               {box.right - 2 * unit, bottom},
                               {box.left, bottom}};
        Polygon(dc, front, 4);
        // A brush cannot be deleted while it is selected into a device context, so the flap is
        // swapped out first. The same holds for the fill and the pen below.
        SelectObject(dc, fill);
        DeleteObject(flap);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(fill);
    DeleteObject(edge);
}

constexpr UINT_PTR kListSubclass = 1;

// The list box's keys: Enter on a line that is not the open folder opens it
// (the parent hears a double-click), so the dialog's OK does not take it.
LRESULT CALLBACK listProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
    // The pointer that attach passed in, so the DirectoryList must outlive the list window.
    const auto* self = reinterpret_cast<const DirectoryList*>(data);
    switch (message) {
    case WM_GETDLGCODE: {
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN && self->lineEnterOpens())
            return DefSubclassProc(list, message, wParam, lParam) | DLGC_WANTMESSAGE;
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && self->lineEnterOpens()) {
            // Posted rather than sent, so this key message is finished before the parent refills
            // the list.
            PostMessageW(GetParent(list), WM_COMMAND,
                         MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(list)), LBN_DBLCLK),
                         reinterpret_cast<LPARAM>(list));
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r')
            return 0; // not a letter to look for
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(list, listProcedure, kListSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

} // namespace

void DirectoryList::attach(HWND list) {
    list_ = list;
    SetWindowSubclass(list_, listProcedure, kListSubclass, reinterpret_cast<DWORD_PTR>(this));
}

std::optional<std::size_t> DirectoryList::lineEnterOpens() const {
    // LB_GETCURSEL gives a negative value when no line is highlighted, which becomes an empty
    // optional.
    const LRESULT line = SendMessageW(list_, LB_GETCURSEL, 0, 0);
    // Qualified because the member of the same name hides the free function.
    return oddsconv::lineEnterOpens(
        listing_, line < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(line)));
}

bool DirectoryList::setPath(TextView folder) {
    // Listed before anything is touched, so a failure leaves the old folder and its lines on show.
    std::optional<DirectoryListing> listing = listDirectory(folder);
    if (!listing)
        return false;
    listing_ = std::move(*listing);
    // Redrawing is off while the rows are replaced, to avoid flicker; it is turned on again before
    // the repaint is requested.
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    // The rows must stay in listing order, so the box must not sort. Each converted string lives
    // only for its call, so the box must keep its own copy (LBS_HASSTRINGS).
    for (const DirectoryLine& line : listing_.lines)
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(line.name).c_str()));
    SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(listing_.openLine), 0);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
    return true;
}

Text DirectoryList::folderOfLine(int line) const {
    // Also catches the negative result the list box gives when nothing is highlighted.
    if (line < 0 || static_cast<std::size_t>(line) >= listing_.lines.size())
        return {};
    return listing_.lines[static_cast<std::size_t>(line)].folder;
}

int DirectoryList::lineHeight(UINT dpi) {
    return scaled(kLine, dpi);
}

void DirectoryList::setDpi(UINT dpi) {
    dpi_ = dpi;
    // Index 0 sets the height of all rows in a fixed-height list box.
    SendMessageW(list_, LB_SETITEMHEIGHT, 0, lineHeight(dpi));
}

void DirectoryList::draw(const DRAWITEMSTRUCT& item) const {
    // An empty list box asks for drawing with item -1 when it has the focus.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID < listing_.lines.size()) {
        const DirectoryLine& line = listing_.lines[item.itemID];
        // At 96 DPI a line of depth 2 starts its sign at 22 pixels (2 + 10 * 2) and its text at 40
        // (22 + 14 + 4).
        const int left = item.rcItem.left + scaled(2 + kIndent * line.depth, dpi_);
        const RECT sign{left, item.rcItem.top + scaled(1, dpi_), left + scaled(kSign, dpi_),
                        item.rcItem.bottom - scaled(1, dpi_)};
        drawFolderSign(dc, sign, line.open, dpi_);
        RECT text = item.rcItem;
        text.left = sign.right + scaled(4, dpi_);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const std::wstring name = wide(line.name);
        // DT_NOPREFIX shows an ampersand in a folder name as it is instead of underlining the next
        // letter.
        DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if ((item.itemState & ODS_FOCUS) != 0)
        DrawFocusRect(dc, &item.rcItem);
}

} // namespace oddsconv::win32
