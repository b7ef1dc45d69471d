// Stop requests on Windows: a console control handler notes Ctrl+C and
// Ctrl+Break and wakes a wait through an event. When the console closes, or
// the user logs off or the system shuts down, Windows ends the process as
// soon as the handler returns, so the handler then holds on until the
// process has come to its next wait and ends by itself (Windows allows about
// five seconds for that).
#include "platform/stop_signal.hpp"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace oddsconv::platform {
namespace {

std::atomic<bool> stopRequested{false};
std::atomic<HANDLE> stopEvent{nullptr}; // manual reset: stays set once a stop is requested

void noteRequest() {
    stopRequested = true;
    if (const HANDLE event = stopEvent.load())
        ::SetEvent(event);
}

// The event, made on first use by whichever thread comes first. A request
// that came before it existed sets it at once.
HANDLE ensureEvent() {
    if (const HANDLE event = stopEvent.load())
        return event;
    const HANDLE made = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (made == nullptr)
        return nullptr;
    HANDLE expected = nullptr;
    if (!stopEvent.compare_exchange_strong(expected, made)) {
        ::CloseHandle(made);
        return expected;
    }
    if (stopRequested)
        ::SetEvent(made);
    return made;
}

BOOL WINAPI onControl(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        noteRequest();
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        noteRequest();
        ::Sleep(INFINITE); // the process ends when its main thread is done
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

bool StopSignal::install() {
    return ensureEvent() != nullptr && ::SetConsoleCtrlHandler(onControl, TRUE) != 0;
}

bool StopSignal::waitFor(std::chrono::milliseconds time) {
    if (stopRequested)
        return true;
    const auto ms = static_cast<DWORD>(std::clamp<std::int64_t>(time.count(), 0, INFINITE - 1));
    if (const HANDLE event = ensureEvent())
        ::WaitForSingleObject(event, ms);
    else
        ::Sleep(ms);
    return stopRequested;
}

bool StopSignal::requested() {
    return stopRequested;
}

void StopSignal::clear() {
    stopRequested = false;
    if (HANDLE stop = static_cast<HANDLE>(event()))
        ::ResetEvent(stop);
}

void StopSignal::request() {
    noteRequest();
}

void* StopSignal::event() {
    return ensureEvent();
}

} // namespace oddsconv::platform
