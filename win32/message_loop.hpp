// The one message loop of the program and of its modal windows. Keys work as
// in a dialog in every window: Tab and the arrow keys move between the
// controls, Esc and Enter send the window IDCANCEL and IDOK, and Enter on a
// focused push button presses it.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace oddsconv::win32 {

// Handles one message from the queue.
void dispatchMessage(MSG& message);

// Handles the messages of the thread for as long as the window is open. False
// when the thread was told to quit (WM_QUIT, which is posted again for the
// loop outside).
bool runWhileOpen(HWND window);

// Shows the window modally over its owner, which takes no input until the
// window has closed, and returns then.
void runModal(HWND window, HWND owner);

// Handles every message waiting in the queue, without waiting for more.
void processPendingMessages();

// Handles that the loop waits on beside the messages (the automatic
// refresh's notifications), and what it does when one of them is set; the
// handles are asked for anew before every wait. Nothing: messages alone.
void setWaitedHandles(std::function<std::vector<HANDLE>()> handles, std::function<void()> ready);

} // namespace oddsconv::win32
