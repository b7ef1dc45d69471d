// Shared by the window tests on Windows: a fresh current folder per test,
// message boxes answered from a queue, the main window opened there, and
// input sent to the windows as the system sends it.
#pragma once

#include "frontend/startup.hpp"
#include "support/scripted_message_boxes.hpp"
#include "support/window_test.hpp"
#include "win32/control_ids.hpp"
#include "win32/main_window.hpp"
#include "win32/message_loop.hpp"
#include "win32/win32_text.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace oddsconv::test {

using Win32Boxes = ScriptedMessageBoxes<HWND>;

class Win32WindowTest : public WindowTest {
protected:
    // Start-up in the test's current folder, as the program does it, with
    // the window shown and active.
    std::unique_ptr<win32::MainWindow> start() {
        const StartupState state = prepareStartup(std::filesystem::current_path());
        auto window =
            std::make_unique<win32::MainWindow>(state.venues, state.paths.settingsPath, boxes);
        window->show();
        SetForegroundWindow(window->hwnd());
        SetActiveWindow(window->hwnd());
        settle();
        return window;
    }

    // Lets the messages that are waiting run.
    void settle() override { win32::processPendingMessages(); }

    Win32Boxes boxes;
};

// Input as a person gives it, through the message loop.
inline void click(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
    win32::processPendingMessages();
}

inline void chooseMenu(const win32::MainWindow& window, MenuRole entry) {
    SendMessageW(window.hwnd(), WM_COMMAND, static_cast<WPARAM>(win32::menuId(entry)), 0);
    win32::processPendingMessages();
}

inline void closeBox(HWND window) {
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    win32::processPendingMessages();
}

// A key pressed and released where the keyboard focus is.
inline void pressKey(UINT key, bool shift = false) {
    HWND target = GetFocus();
    ASSERT_NE(target, nullptr);
    const auto code = static_cast<WPARAM>(key);
    if (shift) {
        // The modifier's state as GetKeyState reads it.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
    }
    PostMessageW(target, WM_KEYDOWN, code, 1);
    PostMessageW(target, WM_KEYUP, code, static_cast<LPARAM>(0xC0000001u));
    win32::processPendingMessages();
    if (shift) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
    }
}

// Characters typed where the keyboard focus is.
inline void type(TextView text) {
    HWND target = GetFocus();
    ASSERT_NE(target, nullptr);
    for (const wchar_t unit : win32::wide(text))
        PostMessageW(target, WM_CHAR, static_cast<WPARAM>(unit), 1);
    win32::processPendingMessages();
}

inline Text textOfWindow(HWND window) {
    return win32::windowTextOf(window);
}

// The place of a child window in its parent's client area.
inline POINT placeInParent(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(GetParent(child), &corner);
    return corner;
}

inline SIZE clientSize(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return {rect.right, rect.bottom};
}

// Runs the function once the next modal loop is waiting for input, on the
// test's own thread (a timer message of that loop).
void whenIdle(std::function<void()> action);

// The name of a control as a screen reader asks for it (its accessible
// object's name); COM must be set up on the thread.
Text accessibleNameOf(HWND control);

} // namespace oddsconv::test
