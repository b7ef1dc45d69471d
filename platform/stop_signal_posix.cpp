// Stop requests on POSIX: SIGINT and SIGTERM are blocked for the whole
// process and taken only while waiting, with sigtimedwait, so that a signal
// that arrives during work waits for the next wait.
#include "platform/stop_signal.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>

namespace oddsconv::platform {
namespace {

std::atomic<bool> stopRequested{false};

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

bool StopSignal::install() {
    const sigset_t set = stopSignals();
    return ::pthread_sigmask(SIG_BLOCK, &set, nullptr) == 0;
}

bool StopSignal::waitFor(std::chrono::milliseconds time) {
    if (stopRequested)
        return true;
    const sigset_t set = stopSignals();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
    timespec left{static_cast<std::time_t>(seconds.count()),
                  static_cast<long>(std::chrono::nanoseconds(time - seconds).count())};
    for (;;) {
        const auto started = std::chrono::steady_clock::now();
        if (::sigtimedwait(&set, nullptr, &left) >= 0) {
            stopRequested = true;
            return true;
        }
        if (errno != EINTR)
            return false; // the time is up
        // Another signal broke the wait: wait for the rest of the time.
        const auto spent = std::chrono::steady_clock::now() - started;
        const auto rest = std::chrono::nanoseconds(left.tv_sec * 1'000'000'000LL + left.tv_nsec) -
                          std::chrono::duration_cast<std::chrono::nanoseconds>(spent);
        if (rest <= std::chrono::nanoseconds::zero())
            return false;
        left = {static_cast<std::time_t>(rest.count() / 1'000'000'000),
                static_cast<long>(rest.count() % 1'000'000'000)};
    }
}

bool StopSignal::requested() {
    if (stopRequested)
        return true;
    // A signal that arrived while working is still pending.
    sigset_t pending;
    if (::sigpending(&pending) == 0 &&
        (sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1))
        return waitFor(std::chrono::milliseconds(0));
    return false;
}

} // namespace oddsconv::platform
