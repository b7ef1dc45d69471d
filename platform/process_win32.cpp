// Process identities on Windows: the process id and the creation time that
// GetProcessTimes gives (a FILETIME, 100 ns units since 1601).
#include "platform/process.hpp"

#include <windows.h>

#include <limits>

namespace oddsconv::platform {
namespace {

std::uint64_t ticksOf(const FILETIME& time) {
    return static_cast<std::uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

// The creation time of a process, or 0 when the system does not tell it.
std::uint64_t creationTimeOf(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (::GetProcessTimes(process, &created, &exited, &kernel, &user) == 0)
        return 0;
    return ticksOf(created);
}

} // namespace

ProcessIdentity currentProcess() {
    static const ProcessIdentity self{::GetCurrentProcessId(),
                                      creationTimeOf(::GetCurrentProcess())};
    return self;
}

bool processRunning(const ProcessIdentity& process) {
    if (process.id == 0 || process.id > std::numeric_limits<DWORD>::max())
        return false;
    const HANDLE handle =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process.id));
    if (handle == nullptr)
        // No process has that id; any other refusal (another user's
        // process) leaves it running as far as we know.
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    bool running = true;
    // A process that has ended lives on as long as a handle to it is open.
    if (DWORD code = 0; ::GetExitCodeProcess(handle, &code) != 0 && code != STILL_ACTIVE)
        running = false;
    // The same id handed out again to a later process.
    if (running && process.started != 0) {
        const std::uint64_t started = creationTimeOf(handle);
        running = started == 0 || started == process.started;
    }
    ::CloseHandle(handle);
    return running;
}

} // namespace oddsconv::platform
