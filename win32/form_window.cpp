/*
 * Builds a window and its child controls from a form description. createForm() makes the window,
 * then the controls in the form's order, storing each handle under its role in controls_ and its
 * rectangle in layout_, and at the end sizes and positions the window. Later lookups go through
 * the same form and the same table. The form is held by reference, so it must outlive the window.
 */
#include "win32/form_window.hpp"

#include "win32/accessible_name.hpp"
#include "win32/control_ids.hpp"
#include "win32/win32_text.hpp"

#include <algorithm>
#include <cstdlib>

namespace oddsconv::win32 {

namespace {

// A group starts at every control that the arrow keys do not reach from the
// one before it.
DWORD groupOf(const ControlForm& control) {
    return control.flags.joinsGroup ? 0 : WS_GROUP;
}

HWND makeControl(const ControlForm& control, HWND parent) {
    const int id = controlId(control);
    // A named string, because its c_str() pointer has to stay valid during the create call.
    const std::wstring caption = wide(control.caption);
    switch (control.kind) {
    case ControlKind::Pane:
        return createPane(parent, id);
    case ControlKind::Box:
        return createPane(parent, id, WS_EX_CLIENTEDGE);
    case ControlKind::Frame:
        return createControl(L"BUTTON", caption.c_str(), BS_GROUPBOX, parent, id);
    case ControlKind::Field:
        return createControl(L"EDIT", L"",
                             ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | groupOf(control), parent, id,
                             WS_EX_CLIENTEDGE);
    case ControlKind::Button:
        return createControl(L"BUTTON", caption.c_str(),
                             (control.flags.enterPresses ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                                 WS_TABSTOP | groupOf(control),
                             parent, id);
    case ControlKind::NotesText:
        return createControl(L"EDIT", L"",
                             ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP |
                                 groupOf(control),
                             parent, id, WS_EX_CLIENTEDGE);
    case ControlKind::Label:
        return createControl(L"STATIC", caption.c_str(),
                             control.flags.centred ? SS_CENTER : SS_LEFT, parent, id);
    case ControlKind::DriveList:
        return createControl(L"COMBOBOX", L"",
                             CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | groupOf(control), parent,
                             id);
    // With LBS_OWNERDRAWFIXED the parent gets WM_MEASUREITEM and WM_DRAWITEM and has to paint the
    // lines; LBS_HASSTRINGS makes the list keep their text all the same.
    case ControlKind::DirectoryList:
        return createControl(L"LISTBOX", L"",
                             LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                 LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP |
                                 groupOf(control),
                             parent, id);
    case ControlKind::MarkList:
        // Each click marks or unmarks one line.
        return createControl(L"LISTBOX", L"",
                             LBS_MULTIPLESEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                                 WS_BORDER | WS_TABSTOP | groupOf(control),
                             parent, id);
    }
    return nullptr;
}

} // namespace

// While createForm() is still running, this finds only the controls made so far.
HWND FormWindow::control(ControlRole role) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [role](const auto& entry) { return entry.first == role; });
    if (found == controls_.end())
        std::abort(); // a role of another form
    return found->second;
}

std::optional<ControlRole> FormWindow::roleOf(int id) const {
    for (const ControlForm& control : form_.controls) {
        // The identifier is computed by the same function makeControl() uses, so the two agree. If
        // two controls had the same one, the first in the form would win.
        if (controlId(control) == id)
            return control.role;
    }
    return std::nullopt;
}

// Used for creating the window and again for computing its size. Both must see the same style, or
// the frame would be reckoned wrongly and the client area would miss the form's size.
DWORD FormWindow::style() const {
    switch (form_.frame) {
    case WindowFrame::Resizable:
        // WS_CLIPCHILDREN keeps the window's background from being painted over the controls,
        // which would flicker while the user drags the border.
        return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
               WS_CLIPCHILDREN;
    case WindowFrame::FixedDialog:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case WindowFrame::FixedSingle:
        break;
    }
    return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
}

DWORD FormWindow::exStyle() const {
    return form_.frame == WindowFrame::FixedDialog ? WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT
                                                   : WS_EX_CONTROLPARENT;
}

bool FormWindow::createForm(HWND owner, HMENU menu) {
    // Where the system places new windows, or placed below once its size is
    // known.
    const bool systemPlace =
        form_.place == WindowPlace::SystemDefault || form_.place == WindowPlace::CentredOnOwner;
    // With CentredOnOwner and no owner, centreOn() does nothing, and the position given at
    // creation stays.
    const int at = systemPlace ? CW_USEDEFAULT : 0;
    const int size = form_.place == WindowPlace::SystemDefault ? CW_USEDEFAULT : 0;
    if (!create(windowClassOf(form_).c_str(), wide(form_.caption).c_str(), style(), exStyle(), at,
                at, size, size, owner))
        return false;
    // The menu goes in before place(), because sizeClient() asks GetMenu() whether to leave room
    // for the bar.
    if (menu)
        SetMenu(hwnd(), menu);
    for (const ControlForm& control : form_.controls) {
        // The window that holds the control: the pane or box it lies in, or
        // the window; a frame only draws around its controls.
        HWND parent = hwnd();
        TwipsRect rect = control.rect;
        // Climbs through the frames until a pane or box is found, adding up the frames' offsets. A
        // control at left 100 in a frame at left 200 inside a pane gets left 300 in that pane. The
        // pane's own offset is not added, since its children count from its corner. With no pane
        // above, the window itself is the parent.
        for (std::optional<ControlRole> up = control.parent; up; up = form_.control(*up).parent) {
            const ControlForm& holder = form_.control(*up);
            if (holder.kind != ControlKind::Frame) {
                // The holder must stand before its contents in the form: control() aborts on a
                // role that has not been made yet.
                parent = this->control(holder.role);
                break;
            }
            rect.left += holder.rect.left;
            rect.top += holder.rect.top;
        }
        HWND made = makeControl(control, parent);
        if (!control.accessibleName.empty())
            setAccessibleName(made, control.accessibleName);
        controls_.emplace_back(control.role, made);
        layout_.add(made, rect);
    }
    // A virtual call, so a derived window's own place() runs here, before the derived constructor
    // has gone past createForm(). It also has to precede placeWindow(), which centres by the final
    // size.
    place(dpiOf(hwnd()));
    placeWindow(owner);
    return true;
}

void FormWindow::placeWindow(HWND owner) {
    const UINT dpi = dpiOf(hwnd());
    MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
    // Without an owner, the monitor is the one the new window is on.
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& screen = monitor.rcMonitor;
    switch (form_.place) {
    case WindowPlace::SystemDefault:
        return;
    case WindowPlace::CentredOnOwner:
        centreOn(hwnd(), owner);
        return;
    case WindowPlace::ScreenCorner: {
        // The client area at the corner's twips from the owner's screen's.
        RECT client{0, 0, 0, 0};
        // Adjusting an empty client area gives the frame's thickness as negative left and top
        // values. Adding them shifts the frame outwards so that the client area lands on the
        // corner: with a top of -31, a corner at 1440 twips and 96 DPI, the frame starts at 96 -
        // 31 = 65 pixels.
        AdjustWindowRectExForDpi(&client, style(), FALSE, exStyle(), dpi);
        SetWindowPos(hwnd(), nullptr,
                     screen.left + twipsToPixels(form_.corner.left, dpi) + client.left,
                     screen.top + twipsToPixels(form_.corner.top, dpi) + client.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    case WindowPlace::CentredOnScreen: {
        RECT frame{};
        GetWindowRect(hwnd(), &frame);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(hwnd(), nullptr, screen.left + (screen.right - screen.left - width) / 2,
                     screen.top + (screen.bottom - screen.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    }
}

void FormWindow::placeControls(UINT dpi) {
    // The font is made first, because the next call hands its handle to the children.
    font_.make(kWindowFace, kFacePoints, dpi);
    setFontOfChildren(hwnd(), font_.handle());
    layout_.apply(dpi);
}

void FormWindow::sizeClient(UINT dpi, int clientWidth) {
    // Only the width can differ from the form; the height is the form's own.
    sizeForClientTwips(hwnd(), clientWidth, form_.clientHeight, style(), exStyle(),
                       GetMenu(hwnd()) != nullptr, dpi);
}

// The two steps are separate methods so that a derived window can run the first and then pass
// another width to the second.
void FormWindow::place(UINT dpi) {
    placeControls(dpi);
    sizeClient(dpi, form_.clientWidth);
}

Window::StaticColours FormWindow::staticColours(HWND shown) const {
    for (const ControlForm& c : form_.controls) {
        if (control(c.role) != shown)
            continue;
        // A read-only edit control asks for its colours as a static control does, so the notes
        // text turns up here. It is tested before the transparent flag and wins over it.
        if (c.kind == ControlKind::NotesText)
            return StaticColours::Field; // black on white although read-only
        if (c.flags.transparent)
            return StaticColours::Transparent;
    }
    // Also the answer for a handle that is none of the form's controls.
    return StaticColours::System;
}

} // namespace oddsconv::win32
