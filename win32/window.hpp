// A window of the program: the C++ object that handles the messages of one
// Win32 window of one of the program's classes. The messages every window
// takes are decoded here and reach handlers of their own: a command of a
// control or a menu entry, the request to close, the colours of a static
// control, a new DPI, and the activation, which gives the keyboard focus back
// to the control that had it. The object outlives its window; the window can
// be closed (destroyed) before the object goes.
#pragma once

#include "win32/focus_keeper.hpp"

#include <windows.h>

namespace oddsconv::win32 {

// Registers the program's window classes once; every window carries the
// program's icon.
void registerWindowClasses();

// The program's module, whose resources hold the icon.
HINSTANCE programInstance();

// A resource named by number, as the Win32 functions take it.
const wchar_t* resourceName(WORD id);

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND hwnd() const { return hwnd_; }
    bool isOpen() const { return hwnd_ != nullptr && IsWindow(hwnd_); }

protected:
    // Creates the window; its messages reach the handlers from the first on.
    bool create(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle, int x,
                int y, int width, int height, HWND owner);

    // WM_COMMAND: the control's or menu entry's identifier and the
    // notification code.
    virtual void onCommand(int /*id*/, int /*code*/) {}
    // WM_CLOSE: the close box, Alt+F4, the system menu. The window is
    // destroyed unless the handler does otherwise.
    virtual void onClose();

    // How a static control (a label, a read-only field) is drawn.
    enum class StaticColours {
        System,      // the system's own
        Transparent, // on the window's background, without one of its own
        Field,       // black on white, as a field that can be written
    };
    virtual StaticColours staticColours(HWND /*control*/) const { return StaticColours::System; }

    // Places the window and its controls from their twips at a DPI.
    virtual void place(UINT /*dpi*/) {}

    // Any other message; the default is the system's handling.
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    // Called once the window is gone.
    virtual void destroyed() {}

    // The control to have the keyboard focus while the window is active.
    void setFocusControl(HWND control) { focus_.set(hwnd_, control); }
    HWND focusControl() const { return focus_.control(); }

private:
    friend LRESULT CALLBACK windowProcedure(HWND, UINT, WPARAM, LPARAM);
    LRESULT decode(UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    FocusKeeper focus_;
};

// A child control of a system class (BUTTON, EDIT, STATIC, LISTBOX, COMBOBOX).
HWND createControl(const wchar_t* className, const wchar_t* text, DWORD style, HWND parent, int id,
                   DWORD exStyle = 0);

// A borderless container pane of the program's pane class, which hands the
// notifications of its controls to its parent.
HWND createPane(HWND parent, int id, DWORD exStyle = 0);

} // namespace oddsconv::win32
