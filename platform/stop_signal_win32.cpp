// Stop requests on Windows: Ctrl+C, Ctrl+Break and the console closing set an
// event that the waits look at; the handler itself does no work.
#include "platform/stop_signal.hpp"

#include <windows.h>

#include <atomic>

namespace oddsconv::platform {
namespace {

std::atomic<bool> stopRequested{false};
HANDLE stopEvent = nullptr;

BOOL WINAPI onConsoleEvent(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        stopRequested = true;
        if (stopEvent)
            SetEvent(stopEvent);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

bool StopSignal::install() {
    if (!stopEvent)
        stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return stopEvent && SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

bool StopSignal::waitFor(std::chrono::milliseconds time) {
    if (stopRequested)
        return true;
    if (!stopEvent) {
        Sleep(static_cast<DWORD>(time.count()));
        return stopRequested;
    }
    WaitForSingleObject(stopEvent, static_cast<DWORD>(time.count()));
    return stopRequested;
}

bool StopSignal::requested() {
    return stopRequested;
}

} // namespace oddsconv::platform
