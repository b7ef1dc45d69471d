// Shared by the window tests on Windows: a fresh current folder per test,
// message boxes answered from a queue, the main window opened there, and
// input sent to the windows as the system sends it.
#pragma once

#include "engine/test_support.hpp"
#include "frontend/startup.hpp"
#include "settings/profile_paths.hpp"
#include "settings/settings.hpp"
#include "win32/fm_main.hpp"
#include "win32/message_boxes.hpp"
#include "win32/message_loop.hpp"
#include "win32/win32_text.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace oddsconv::test {

using win32::MessageButtons;
using win32::MessageRequest;

// Records every box; a question takes the next answer of the queue.
class ScriptedMessageBoxes final : public win32::MessageBoxes {
public:
    std::vector<MessageRequest> shown;
    std::deque<bool> answers;

    bool show(HWND, const MessageRequest& request) override {
        shown.push_back(request);
        if (request.buttons != MessageButtons::YesNo)
            return true;
        if (answers.empty()) {
            ADD_FAILURE() << "a question without a scripted answer: " << toUtf8(request.text);
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const MessageRequest& request : shown)
            out.push_back(toUtf8(request.text));
        return out;
    }
};

class Win32Test : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
    }
    void TearDown() override {
        settle();
        std::filesystem::current_path(previous_);
    }

    const TempFolder& folder() const { return folder_; }
    ProfilePaths paths() const { return profilePathsIn(folder_.path()); }

    // Start-up in the test's current folder, as the program does it, with
    // the window shown and active.
    std::unique_ptr<win32::FmMain> start() {
        const StartupState state = prepareStartup(std::filesystem::current_path());
        auto window =
            std::make_unique<win32::FmMain>(state.venues, state.paths.settingsPath, boxes);
        window->show();
        SetForegroundWindow(window->hwnd());
        SetActiveWindow(window->hwnd());
        settle();
        return window;
    }

    void writeSettings(const FolderTexts& folders, std::int16_t mode) {
        ASSERT_TRUE(saveSettings(paths().settingsPath, folders, modeOfNumber(mode)));
    }

    // A folder of the temporary folder, created.
    std::filesystem::path makeFolder(const std::string& name) const {
        const std::filesystem::path path = folder_ / name;
        std::filesystem::create_directories(path);
        return path;
    }

    // Lets the messages that are waiting run.
    static void settle() { win32::processPendingMessages(); }

    ScriptedMessageBoxes boxes;

private:
    TempFolder folder_;
    std::filesystem::path previous_;
};

// Input as a person gives it, through the message loop.
inline void click(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
    win32::processPendingMessages();
}

inline void chooseMenu(const win32::FmMain& window, int id) {
    SendMessageW(window.hwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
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
