// Process identities on POSIX: the process number and, on Linux, the start
// time that /proc/<pid>/stat gives (field 22, clock ticks since boot).
#include "platform/process.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace oddsconv::platform {
namespace {

// The start time of a process, or nothing when /proc does not know it
// (ended, or no /proc).
std::uint64_t startTimeOf(std::uint64_t pid, bool& known) {
    known = false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!stat || !std::getline(stat, line))
        return 0;
    // The command name stands in parentheses and may hold blanks or
    // parentheses itself: the fields go on after the last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // Field 3 (state) is the first after the name; the start time is field 22.
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field))
            return 0;
        // A process that has ended but is not yet reaped (a zombie) is gone.
        if (number == 3 && (field == "Z" || field == "X"))
            return 0;
    }
    try {
        known = true;
        return std::stoull(field);
    } catch (...) {
        known = false;
        return 0;
    }
}

bool procAvailable() {
    return ::access("/proc/self/stat", R_OK) == 0;
}

} // namespace

ProcessIdentity currentProcess() {
    static const ProcessIdentity self = [] {
        const auto pid = static_cast<std::uint64_t>(::getpid());
        bool known = false;
        const std::uint64_t started = startTimeOf(pid, known);
        return ProcessIdentity{pid, known ? started : 0};
    }();
    return self;
}

bool processRunning(const ProcessIdentity& process) {
    if (process.id == 0 || process.id > static_cast<std::uint64_t>(INT32_MAX))
        return false;
    if (procAvailable()) {
        bool known = false;
        const std::uint64_t started = startTimeOf(process.id, known);
        if (!known)
            return false; // no such process
        return process.started == 0 || started == process.started;
    }
    // Without /proc only the number can be asked after.
    if (::kill(static_cast<pid_t>(process.id), 0) == 0)
        return true;
    return errno == EPERM;
}

} // namespace oddsconv::platform
