// Which process made a file: the number of a process together with the time
// it started, so that a number that the system hands out again to a later
// process is not mistaken for the one that made the file.
#pragma once

#include <cstdint>

namespace oddsconv::platform {

struct ProcessIdentity {
    std::uint64_t id = 0;
    // The system's own measure of when the process started (ticks since boot
    // on Linux, the creation FILETIME on Windows); 0 when it is not known.
    std::uint64_t started = 0;
    friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
};

// This process.
ProcessIdentity currentProcess();

// False when that process has ended (or never ran); true while it runs, and
// also when the system does not tell (a process of another user that cannot
// be looked at), so that nothing of a live process is ever taken for a
// leftover. With `started` 0 only the number is compared.
bool processRunning(const ProcessIdentity& process);

} // namespace oddsconv::platform
