/*
 * Runs the thread's messages for the main window and, nested, for modal ones. runWhileOpen empties
 * the queue, sleeps in waitForMessage when nothing is left, and passes each message through
 * dispatchMessage, where dialog keys are tried before normal dispatch. The waited handles and
 * their callback are shared by all loops, so they are served while a modal window is open too.
 */
#include "win32/message_loop.hpp"

#include <cwchar>
#include <iterator>

namespace oddsconv::win32 {

namespace {

bool isPushButton(HWND window) {
    wchar_t name[16] = {};
    if (GetClassNameW(window, name, static_cast<int>(std::size(name))) == 0 ||
        _wcsicmp(name, L"Button") != 0)
        return false;
    const auto type = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// The keys of a dialog, in whichever of the program's windows has them.
bool translateDialogKeys(MSG& message) {
    if (!message.hwnd)
        return false;
    // Enter is handled before IsDialogMessageW, which would send it to the default button instead
    // of the one with the focus.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
        isPushButton(message.hwnd) && IsWindowEnabled(message.hwnd)) {
        SendMessageW(message.hwnd, BM_CLICK, 0, 0);
        return true;
    }
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    return root && IsDialogMessageW(root, &message) != 0;
}

std::function<std::vector<HANDLE>()> waitedHandles;
std::function<void()> handleReady;

// Waits until a message is queued or a waited handle is set; true for the
// message, false after the handle's work was done.
bool waitForMessage() {
    std::vector<HANDLE> handles = waitedHandles ? waitedHandles() : std::vector<HANDLE>{};
    // The wait takes at most MAXIMUM_WAIT_OBJECTS - 1 handles, since the message queue uses one
    // place: of 70 handles, the first 63 are waited on.
    if (handles.size() >= MAXIMUM_WAIT_OBJECTS)
        handles.resize(MAXIMUM_WAIT_OBJECTS - 1);
    const auto count = static_cast<DWORD>(handles.size());
    // MWMO_INPUTAVAILABLE also wakes for input that an earlier peek has already seen; without it
    // the loop could sleep on a message still in the queue.
    const DWORD woke = MsgWaitForMultipleObjectsEx(count, handles.data(), INFINITE, QS_ALLINPUT,
                                                   MWMO_INPUTAVAILABLE);
    // With two handles, results 0 and 1 are the handles and 2 is the queue.
    if (woke < WAIT_OBJECT_0 + count) {
        if (handleReady)
            handleReady();
        return false;
    }
    return true;
}

} // namespace

void setWaitedHandles(std::function<std::vector<HANDLE>()> handles, std::function<void()> ready) {
    waitedHandles = std::move(handles);
    handleReady = std::move(ready);
}

void dispatchMessage(MSG& message) {
    if (translateDialogKeys(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool runWhileOpen(HWND window) {
    MSG message{};
    while (IsWindow(window)) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The result is not needed: either way the loop tests the window again, which the
            // handle's work may have closed, and peeks anew.
            waitForMessage();
            continue;
        }
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        dispatchMessage(message);
    }
    return true;
}

void runModal(HWND window, HWND owner) {
    // An owner that was already disabled, say by another modal window, is left that way
    // afterwards.
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    runWhileOpen(window);
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
}

void processPendingMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatchMessage(message);
    }
}

} // namespace oddsconv::win32
