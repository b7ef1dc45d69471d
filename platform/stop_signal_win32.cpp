// Stop requests on Windows: a console control handler notes Ctrl+C and
// Ctrl+Break and wakes a wait through an event. When the console closes, or
// the user logs off or the system shuts down, Windows ends the process as
// soon as the handler returns, so the handler then holds on until the
// process has come to its next wait and ends by itself (Windows allows about
// five seconds for that).
#include "platform/stop_signal.hpp"

#include <windows.h>

#include <atomic>

namespace oddsconv::platform {
namespace {

std::atomic<bool> stopRequested{false};
HANDLE stopEvent = nullptr; // manual reset: stays set once a stop is requested

BOOL WINAPI onControl(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        stopRequested = true;
        ::SetEvent(stopEvent);
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        stopRequested = true;
        ::SetEvent(stopEvent);
        ::Sleep(INFINITE); // the process ends when its main thread is done
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

bool StopSignal::install() {
    if (stopEvent == nullptr)
        stopEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return stopEvent != nullptr && ::SetConsoleCtrlHandler(onControl, TRUE) != 0;
}

bool StopSignal::waitFor(std::chrono::milliseconds time) {
    if (stopRequested)
        return true;
    if (stopEvent == nullptr) {
        ::Sleep(static_cast<DWORD>(time.count()));
        return stopRequested;
    }
    ::WaitForSingleObject(stopEvent, static_cast<DWORD>(time.count()));
    return stopRequested;
}

bool StopSignal::requested() {
    return stopRequested;
}

void StopSignal::request() {
    stopRequested = true;
    if (stopEvent != nullptr)
        ::SetEvent(stopEvent);
}

} // namespace oddsconv::platform
