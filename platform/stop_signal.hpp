// A request to stop that arrives from outside the program: Ctrl+C or SIGTERM
// (POSIX), Ctrl+C, Ctrl+Break or the console closing (Windows). Between the
// waits the request is only noted, so that work in progress (a refresh in
// the middle of writing) always finishes first.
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
};

} // namespace oddsconv::platform
