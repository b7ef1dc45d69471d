/*
 * Connects Win32 windows to Window objects. create() passes the object to CreateWindowExW,
 * windowProcedure stores it in the window's user data on WM_NCCREATE, and later messages go
 * through decode(), which calls the virtual methods for the common ones and handle() for the rest.
 * WM_NCDESTROY breaks the connection again. Controls and panes have no object of their own: a pane
 * sends its controls' messages on to its parent.
 */
#include "win32/window.hpp"

#include "frontend/folder_dialog_form.hpp"
#include "frontend/main_window_form.hpp"
#include "frontend/meeting_dialog_form.hpp"
#include "frontend/version_box_form.hpp"
#include "win32/control_ids.hpp"
#include "win32/resource_ids.hpp"

#include <commctrl.h>

#include <initializer_list>

namespace oddsconv::win32 {

HINSTANCE programInstance() {
    return GetModuleHandleW(nullptr);
}

const wchar_t* resourceName(WORD id) {
    return reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(id));
}

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The first message that carries the creation parameter. Setting hwnd_ here, before
    // CreateWindowExW returns, lets the handlers of the remaining creation messages use it.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* window = static_cast<Window*>(create->lpCreateParams);
        window->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, and others after the
    // destructor has let go; neither has an object to go to.
    if (!window)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const LRESULT result = window->decode(message, wParam, lParam);
    // The last message a window gets. It is decoded first, as handle() still needs hwnd_, and
    // destroyed() is called when the handle is already cleared.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        window->hwnd_ = nullptr;
        window->destroyed();
    }
    return result;
}

namespace {

// The pane hands what its controls tell to the window that holds it.
LRESULT CALLBACK paneProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        // The answer must go back as well: for the colour messages it is the brush that the
        // control paints with.
        return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void registerClass(const wchar_t* name, WNDPROC procedure, HICON icon, HICON smallIcon) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = programInstance();
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, resourceName(32512)); // the arrow
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

} // namespace

void registerWindowClasses() {
    // The static's initializer runs once, so both create() and createPane() can call this each
    // time without registering a class twice.
    static const bool registered = [] {
        // This also registers the common control classes, among them the tooltip class, which must
        // exist before such a window is created.
        INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        const auto icon = static_cast<HICON>(
            LoadImageW(programInstance(), resourceName(kProgramIcon), IMAGE_ICON,
                       GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
        const auto smallIcon = static_cast<HICON>(
            LoadImageW(programInstance(), resourceName(kProgramIcon), IMAGE_ICON,
                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        for (const WindowForm* form :
             {&mainWindowForm(), &folderDialogForm(), &meetingDialogForm(), &versionBoxForm()})
            registerClass(windowClassOf(*form).c_str(), windowProcedure, icon, smallIcon);
        registerClass(kPaneClass, paneProcedure, nullptr, nullptr);
        return true;
    }();
    (void)registered;
}

Window::~Window() {
    if (hwnd_ && IsWindow(hwnd_)) {
        // Cut the connection before destroying: the derived part of the object is already gone,
        // and WM_DESTROY must not reach its overrides. On this path, therefore, neither handle()
        // nor destroyed() is called.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        HWND gone = hwnd_;
        hwnd_ = nullptr;
        DestroyWindow(gone);
    }
}

bool Window::create(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle,
                    int x, int y, int width, int height, HWND owner) {
    registerWindowClasses();
    // The pointer passed is a Window*, the very type windowProcedure casts it back to; a pointer
    // to a derived class could differ.
    return CreateWindowExW(exStyle, className, caption, style, x, y, width, height, owner, nullptr,
                           programInstance(), this) != nullptr;
}

void Window::onClose() {
    DestroyWindow(hwnd_);
}

LRESULT Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT Window::decode(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // The low word is the control or menu identifier, the high word the notification code,
        // which is 0 for a menu choice and equally for BN_CLICKED.
        onCommand(static_cast<int>(LOWORD(wParam)), static_cast<int>(HIWORD(wParam)));
        return 0;
    case WM_CLOSE:
        onClose();
        return 0;
    case WM_CTLCOLORSTATIC: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        // Read-only and disabled edit fields ask for their colours with this message too, not only
        // labels, hence the choice between the dialog's background and a field's. The system owns
        // the returned brushes, so nobody deletes them.
        switch (staticColours(reinterpret_cast<HWND>(lParam))) {
        case StaticColours::Transparent:
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case StaticColours::Field:
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        case StaticColours::System:
            break;
        }
        break;
    }
    case WM_ACTIVATE:
        // The focus comes back where it was when the window is active again.
        if (focus_.activate(hwnd_, wParam))
            return 0;
        break;
    case WM_DPICHANGED: {
        // At the new DPI, where the system suggests.
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        // place() sets the size for the new DPI, 144 for a screen at 150 %, so only the position
        // is taken from the suggested rectangle.
        place(static_cast<UINT>(LOWORD(wParam)));
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    default:
        break;
    }
    return handle(message, wParam, lParam);
}

HWND createControl(const wchar_t* className, const wchar_t* text, DWORD style, HWND parent, int id,
                   DWORD exStyle) {
    // Created with no size, so nothing is seen of the control until a layout places it. For a
    // child window the menu parameter carries the identifier.
    return CreateWindowExW(exStyle, className, text, style | WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           programInstance(), nullptr);
}

HWND createPane(HWND parent, int id, DWORD exStyle) {
    registerWindowClasses();
    // WS_EX_CONTROLPARENT lets Tab and the arrow keys reach the controls inside the pane; without
    // it the dialog keys would pass over them. WS_CLIPSIBLINGS keeps overlapping panes from
    // painting over each other.
    return CreateWindowExW(exStyle | WS_EX_CONTROLPARENT, kPaneClass, L"",
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), programInstance(),
                           nullptr);
}

} // namespace oddsconv::win32
