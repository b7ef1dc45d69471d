// A request to stop that arrives from outside the program: Ctrl+C or SIGTERM
// (POSIX), Ctrl+C, Ctrl+Break, the console closing or the user logging off
// (Windows). The request is only noted: work in progress asks requested()
// at its safe points and waits with waitFor, so that a set of outputs being
// put in place is always finished first, and staged work is dropped.
#pragma once

#include <chrono>

namespace oddsconv::platform {

class StopSignal {
public:
    // Takes over the stop requests for the life of the process. False when
    // the system refused.
    static bool install();

    // Waits up to the time given; true as soon as a stop has been requested
    // (also one that arrived before the call).
    static bool waitFor(std::chrono::milliseconds time);

    // True when a stop has been requested.
    static bool requested();

    // Notes a stop request of the program's own (the window's handler of the
    // termination signals); safe inside a signal handler.
    static void request();

    // Forgets a request that has been answered, for a process that goes on
    // after it (a test that ends a window with a signal).
    static void clear();

#ifdef _WIN32
    // The event (a HANDLE) that is set once a stop is requested, for a wait
    // on other handles too.
    static void* event();
#else
    // A descriptor that becomes readable when a stop is requested, for a
    // wait that watches other descriptors too.
    static int descriptor();
#endif
};

} // namespace oddsconv::platform
