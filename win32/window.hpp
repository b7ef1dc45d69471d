// A window of the program: the C++ object that handles the messages of one
// Win32 window of one of the program's classes. The object outlives its
// window; the window can be closed (destroyed) before the object goes.
#pragma once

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
    // Creates the window; its messages reach handle() from the first on.
    bool create(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle, int x,
                int y, int width, int height, HWND owner);

    // A message of the window; the default is the system's handling, but for
    // a change of the window's DPI, which places the controls again.
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    // Places the window and its controls from their twips at a DPI.
    virtual void place(UINT /*dpi*/) {}

    // Called once the window is gone.
    virtual void destroyed() {}

private:
    friend LRESULT CALLBACK windowProcedure(HWND, UINT, WPARAM, LPARAM);
    HWND hwnd_ = nullptr;
};

// A child control of a system class (BUTTON, EDIT, STATIC, LISTBOX, COMBOBOX).
HWND createControl(const wchar_t* className, const wchar_t* text, DWORD style, HWND parent, int id,
                   DWORD exStyle = 0);

// A borderless container pane of the program's pane class, which hands the
// notifications of its controls to its parent.
HWND createPane(HWND parent, int id, DWORD exStyle = 0);

// The identifier of a control as the WM_COMMAND messages carry it.
inline int controlIdOf(WPARAM wParam) {
    return static_cast<int>(wParam & 0xFFFF);
}
inline int notificationOf(WPARAM wParam) {
    return static_cast<int>((wParam >> 16) & 0xFFFF);
}

} // namespace oddsconv::win32
