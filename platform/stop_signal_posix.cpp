// Stop requests on POSIX: a handler of SIGINT and SIGTERM notes the request
// and wakes a wait through a pipe. The handler is installed without
// SA_RESTART, so that a read from the terminal (a question) ends at once; a
// second signal ends the process the system's way.
#include "platform/stop_signal.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace oddsconv::platform {
namespace {

std::atomic<bool> stopRequested{false};
int wakePipe[2] = {-1, -1};

void wake() {
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(wakePipe[1], &byte, 1);
    }
}

void onSignal(int signal) {
    if (stopRequested.exchange(true)) {
        // Asked twice: the program ends now.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    wake();
}

bool makePipe() {
    if (wakePipe[0] >= 0)
        return true;
    if (::pipe(wakePipe) != 0)
        return false;
    for (const int fd : wakePipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

} // namespace

bool StopSignal::install() {
    if (!makePipe())
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    bool ok = true;
    for (const int signal : {SIGINT, SIGTERM})
        ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
    return ok;
}

void StopSignal::request() {
    stopRequested = true;
    wake();
}

void StopSignal::clear() {
    stopRequested = false;
    if (wakePipe[0] >= 0) {
        char bytes[16];
        while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
        }
    }
}

bool StopSignal::waitFor(std::chrono::milliseconds time) {
    if (stopRequested)
        return true;
    if (wakePipe[0] < 0 && !makePipe())
        return false;
    const auto until = std::chrono::steady_clock::now() + time;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd fd{wakePipe[0], POLLIN, 0};
        const int ready = ::poll(&fd, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (stopRequested)
            return true;
        if (ready == 0 || left.count() <= 0)
            return false;
        if (ready > 0) {
            char bytes[16];
            while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
            }
        }
    }
}

bool StopSignal::requested() {
    return stopRequested;
}

int StopSignal::descriptor() {
    makePipe();
    return wakePipe[0];
}

} // namespace oddsconv::platform
