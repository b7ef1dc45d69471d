// oddsconv-bench-watch: how closely oddsconv-cli --watch follows a client,
// measured as a whole process (Linux, or the Windows program under Wine):
//
//   lag         the client rewrites a ZO file of a chosen meeting in two
//               parts 50 ms apart, then waits; the lag runs from the end of
//               the last write to the moment the output holds the new bytes
//   continuous  the client rewrites a file every 0.3 to 2 s for a minute:
//               refreshes per minute, and the longest time without one
//   idle        nothing changes for a minute: refreshes, wakeups (context
//               switches) and CPU time, as per hour
//   many        a day of 26 meetings, three converted: the lag, and the
//               refreshes that changes of the other meetings cause
//
//   oddsconv-bench-watch --cli PATH [--wine] [--work DIR] [--rewrites N]
//                        [--seconds S] [lag|continuous|idle|many]...
//
// Figures only; the tests check what the watch publishes.
#include "tools/sample_data.hpp"

#include "engine/file_service.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Measures a separate watch process from the outside, by changing files in its source folder and
// looking at what it writes. Each measurement builds a Day, which makes a sample folder, learns
// the right output of two versions of one file from one-off refreshes, and only then starts the
// watch. After that, rewrite() must come before waitForOutput(), because the wait compares with
// the version that was written last. Refreshes are counted as lines in the watch's captured
// standard output. Days with the same number of meetings share a folder, so one has to end before
// the next begins.
extern char** environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using oddsconv::sample::Layout;

// A Day keeps a reference to this, so it has to outlive the Days made from it.
struct Setup {
    std::string cli;
    bool wine = false;
    // main removes this folder with all its contents at the end, so it should hold nothing but the
    // benchmark's own files.
    fs::path work = fs::temp_directory_path() / "oddsconv-bench-watch";
    // With the default of 20, and nothing missed, the p95 is the largest lag: index 0.95 * 20 = 19
    // of 0 to 19.
    int rewrites = 20;
    // Rates are scaled by this length, so it has to be above zero.
    int seconds = 60;
};

// A file that is missing or cannot be opened reads as an empty string. The polling loops rely on
// this, as the output may not exist yet.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A path as the program under test sees it (Wine: the Z: drive).
std::string programPath(const Setup& setup, const fs::path& path) {
    if (!setup.wine)
        return path.string();
    // The path is made absolute because the drive stands for the root of the Linux file system:
    // /tmp/day-3 becomes Z:\tmp\day-3.
    std::string text = "Z:" + fs::absolute(path).string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

// Owns one child process from its start until it has been reaped. It cannot be copied, since two
// owners would both signal and reap the same pid.
class Process {
public:
    Process(const Setup& setup, std::vector<std::string> args, const fs::path& out) {
        if (setup.wine)
            args.insert(args.begin(), "wine");
        // The program follows "wine" when there is one and otherwise comes first, so argv[0] is
        // what gets started in both cases.
        args.insert(args.begin() + (setup.wine ? 1 : 0), setup.cli);
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must not change between here and the
        // spawn.
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // Standard output goes to a file that starts empty, so a line count covers this process
        // alone.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The p variant searches PATH for a name without a slash, which is how a plain "wine" is
        // found.
        posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        // After wait() the pid is already reaped and the system may give it to another process, so
        // it must not be signalled again. Otherwise the destructor blocks until the child has
        // gone, and its folder can then be reused.
        if (!ended_) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    pid_t pid() const { return pid_; }
    // Waits for the end; the exit status.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ended_ = true;
        // A child ended by a signal has no exit status and gives -1, which callers see as a
        // failure like other nonzero values.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    bool ended_ = false;
};

// Voluntary and other context switches, and CPU ticks, of a process.
struct Usage {
    long switches = 0;
    long ticks = 0;
};
// The counters run from the start of the process, so a caller takes two readings and uses the
// difference.
Usage usageOf(pid_t pid) {
    Usage usage;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // Both prefixes are needed, as "nonvoluntary" does not begin with "voluntary"; the two
        // counts are added up.
        if (line.starts_with("voluntary_ctxt_switches:") ||
            line.starts_with("nonvoluntary_ctxt_switches:"))
            usage.switches += std::stol(line.substr(line.find(':') + 1));
    }
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The second field is the command name in parentheses, which may itself hold blanks or
    // parentheses. Reading starts two characters after the last ")", at field 3.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        // Fields 14 and 15 are the user and system CPU time in clock ticks.
        if (number >= 14)
            usage.ticks += std::stol(field);
    }
    return usage;
}

// Counts line ends, so a line still being written does not count until it is complete, and a
// missing file gives 0.
int linesOf(const fs::path& path) {
    const std::string text = readFile(path);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A day's source, its watch and its two versions of one ZO file.
class Day {
public:
    Day(const Setup& setup, int meetings, std::vector<std::string> extra)
        : setup_(setup), root_(setup.work / ("day-" + std::to_string(meetings))) {
        // Clears what an earlier Day of the same size left, so that an old output cannot pass for
        // a new one.
        fs::remove_all(root_);
        fs::create_directories(root_ / "work");
        oddsconv::sample::writeSampleFolder(source(), {Layout::Spat4, meetings, 12, 1});
        versions_[0] = readFile(source() / "ZO2601.pat");
        versions_[1] = versions_[0];
        // Five bytes replace five, so both versions have the same length and file size alone does
        // not tell them apart.
        versions_[1].replace(175, 5, " 45.6"); // other odds of pair 1-1
        // The expected outputs use the same extra options as the watch, since the comparison is
        // byte for byte.
        outputs_[0] = outputOf(versions_[0], extra);
        outputs_[1] = outputOf(versions_[1], extra);
        std::vector<std::string> args{"--watch",
                                      "--mode",
                                      "spat4",
                                      "--source",
                                      programPath(setup, source()),
                                      "--dest",
                                      programPath(setup, dest())};
        args.insert(args.end(), extra.begin(), extra.end());
        watch_.emplace(setup, args, root_ / "watch.out");
        // Waits up to about 30 s (3000 x 10 ms) for the first output, so that starting the program
        // does not count towards a lag.
        for (int i = 0; i < 3000 && readFile(dest() / "ZO-111.JRA") != outputs_[0]; ++i)
            std::this_thread::sleep_for(10ms);
        // Gives the watch time to settle before a caller takes its first refresh count.
        std::this_thread::sleep_for(1s);
    }
    fs::path source() const { return root_ / "source"; }
    fs::path dest() const { return root_ / "dest"; }
    pid_t pid() const { return watch_->pid(); }
    int refreshes() const { return linesOf(root_ / "watch.out"); }

    // The client writes the other version in two parts, 50 ms apart.
    Clock::time_point rewrite() {
        current_ = 1 - current_;
        const std::string& bytes = versions_[current_];
        std::ofstream out(source() / "ZO2601.pat", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), 400);
        // Without the flush the first part could stay in the stream's buffer, and both parts would
        // reach the file together. The changed odds lie within the first 400 bytes, so during the
        // pause the file has the new odds but is cut short.
        out.flush();
        std::this_thread::sleep_for(50ms);
        out.write(bytes.data() + 400, static_cast<std::streamsize>(bytes.size() - 400));
        // Closing hands over the last bytes before the clock is read, so the lag starts at a
        // complete file.
        out.close();
        return Clock::now();
    }
    // Waits for the output of the current version; how long that took.
    std::optional<Clock::duration> waitForOutput(Clock::time_point since, Clock::duration limit) {
        const fs::path output = dest() / "ZO-111.JRA";
        // The limit counts from the given time, the end of the write, and not from this call.
        while (Clock::now() - since < limit) {
            // Whole contents are compared, so a missing or half-written output does not count as
            // arrived. The two versions must convert to different outputs, or the old one would
            // match at once.
            if (readFile(output) == outputs_[current_])
                return Clock::now() - since;
            std::this_thread::sleep_for(1ms);
        }
        return std::nullopt;
    }

private:
    std::string outputOf(const std::string& zo, const std::vector<std::string>& extra) {
        // Works in folders of its own, emptied for each version, so neither the watched source nor
        // its destination is touched.
        const fs::path s = root_ / "version-source";
        const fs::path d = root_ / "version-dest";
        fs::remove_all(s);
        fs::remove_all(d);
        fs::copy(source(), s);
        writeFile(s / "ZO2601.pat", zo);
        std::vector<std::string> args{"--refresh",
                                      "--settle",
                                      "10",
                                      "--mode",
                                      "spat4",
                                      "--source",
                                      programPath(setup_, s),
                                      "--dest",
                                      programPath(setup_, d)};
        args.insert(args.end(), extra.begin(), extra.end());
        Process refresh(setup_, args, root_ / "version.out");
        if (refresh.wait() != 0)
            std::fprintf(stderr, "oddsconv-bench-watch: the refresh of a version failed\n");
        return readFile(d / "ZO-111.JRA");
    }

    const Setup& setup_;
    fs::path root_;
    std::string versions_[2];
    std::string outputs_[2];
    // Index of the version now in the source folder; 0 matches the sample file as first written.
    int current_ = 0;
    // Optional because the watch may start only once the expected outputs are known. As the last
    // member it is destroyed first, which ends the process.
    std::optional<Process> watch_;
};

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

// The lag figures; the goals: p95 within the bound, p50 within half a second
// (on Linux), nothing missed.
void printLags(const char* name, std::vector<Clock::duration> lags, int missed,
               Clock::duration p95Goal, bool p50Goal) {
    std::sort(lags.begin(), lags.end());
    // Returns early because the quantiles below need at least one value.
    if (lags.empty()) {
        std::printf("%-28s no output arrived (%d missed) (MISSED)\n", name, missed);
        return;
    }
    // Takes the sorted value at index q * n, rounded down and capped at the last one. For n = 20,
    // p50 is index 10, the eleventh smallest lag.
    const auto at = [&](double q) {
        return lags[std::min(lags.size() - 1,
                             static_cast<std::size_t>(q * static_cast<double>(lags.size())))];
    };
    const bool met = missed == 0 && at(0.95) <= p95Goal && (!p50Goal || at(0.5) <= 500ms);
    std::printf("%-28s n %zu  p50 %.0f ms  p95 %.0f ms  max %.0f ms  missed %d  "
                "(goal p95 <= %.0f ms%s: %s)\n",
                name, lags.size(), ms(at(0.5)), ms(at(0.95)), ms(lags.back()), missed, ms(p95Goal),
                p50Goal ? ", p50 <= 500 ms" : "", verdict(met));
}

void lag(const Setup& setup, int meetings, std::vector<std::string> extra, const char* name) {
    Day day(setup, meetings, std::move(extra));
    std::vector<Clock::duration> lags;
    int missed = 0;
    for (int i = 0; i < setup.rewrites; ++i) {
        const auto end = day.rewrite();
        if (auto took = day.waitForOutput(end, 10s))
            lags.push_back(*took);
        else
            ++missed;
        // Separates the rewrites, so that the next does not follow directly on the output of the
        // last.
        std::this_thread::sleep_for(700ms);
    }
    printLags(name, lags, missed, setup.wine ? 1500ms : 1000ms, !setup.wine);
}

void continuous(const Setup& setup) {
    Day day(setup, 3, {});
    // The fixed seed makes repeated runs draw the same series of pauses.
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> pause(300, 2000);
    const int before = day.refreshes();
    std::vector<Clock::time_point> arrivals;
    int seen = before;
    const auto start = Clock::now();
    auto nextWrite = start;
    while (Clock::now() - start < std::chrono::seconds(setup.seconds)) {
        if (Clock::now() >= nextWrite) {
            // This call blocks for the 50 ms between its two parts, and no refresh is looked for
            // meanwhile.
            day.rewrite();
            nextWrite = Clock::now() + std::chrono::milliseconds(pause(random));
        }
        // An arrival is the moment a poll sees a higher count, so lines that appear between two
        // polls make one arrival.
        if (const int lines = day.refreshes(); lines > seen) {
            arrivals.push_back(Clock::now());
            seen = lines;
        }
        std::this_thread::sleep_for(5ms);
    }
    Clock::duration longest{};
    // The first gap runs from the start of the measurement. Arrivals at 1.0, 2.5 and 3.0 s give a
    // longest gap of 1.5 s.
    Clock::time_point previous = start;
    for (const auto at : arrivals) {
        longest = std::max(longest, at - previous);
        previous = at;
    }
    // The cap: 5 x the settle time (2.25 s), and a refresh's own time.
    std::printf("%-28s %.1f refreshes a minute, the longest time without one %.0f ms "
                "(goal <= 2750 ms: %s)\n",
                "continuous change", static_cast<double>(arrivals.size()) * 60.0 / setup.seconds,
                ms(longest), verdict(longest <= 2750ms));
}

void idle(const Setup& setup) {
    Day day(setup, 3, {});
    const int before = day.refreshes();
    const Usage start = usageOf(day.pid());
    std::this_thread::sleep_for(std::chrono::seconds(setup.seconds));
    const Usage end = usageOf(day.pid());
    const double hour = 3600.0 / setup.seconds;
    const int refreshes = day.refreshes() - before;
    // For example, 12 switches in 60 s are 6 per 30 s, which misses the goal of 4.
    const double per30 = static_cast<double>(end.switches - start.switches) * 30.0 / setup.seconds;
    std::printf("%-28s refreshes %d, wakeups %.1f per 30 s (%.0f an hour), CPU %.2f s an hour "
                "(goal 0 refreshes, <= 4 wakeups per 30 s: %s)\n",
                "idle", refreshes, per30, static_cast<double>(end.switches - start.switches) * hour,
                static_cast<double>(end.ticks - start.ticks) * hour /
                    static_cast<double>(::sysconf(_SC_CLK_TCK)),
                verdict(refreshes == 0 && per30 <= 4.0));
}

void many(const Setup& setup) {
    // The Day inside this call ends its watch on return, before the next line clears and reuses
    // the same folder.
    lag(setup, 26, {"--venues", "26,56,57"}, "lag, 26 meetings (3 chosen)");
    Day day(setup, 26, {"--venues", "26,56,57"});
    const int before = day.refreshes();
    for (int i = 0; i < 20; ++i) {
        std::string zo = readFile(day.source() / "ZO6101.pat");
        // Switches one byte between two digits, so each write really changes the contents.
        zo[180] = zo[180] == '1' ? '2' : '1';
        writeFile(day.source() / "ZO6101.pat", zo); // venue 61: not converted
        std::this_thread::sleep_for(500ms);
    }
    // Leaves time for a refresh caused by the last change to show up in the count.
    std::this_thread::sleep_for(1s);
    const int refreshes = day.refreshes() - before;
    std::printf("%-28s %d refreshes after 20 changes of a meeting not converted (goal 0: %s)\n",
                "26 meetings, others change", refreshes, verdict(refreshes == 0));
}

} // namespace

int main(int argc, char** argv) {
    Setup setup;
    std::vector<std::string> modes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--cli" && i + 1 < argc)
            setup.cli = argv[++i];
        else if (arg == "--wine")
            setup.wine = true;
        else if (arg == "--work" && i + 1 < argc)
            setup.work = argv[++i];
        else if (arg == "--rewrites" && i + 1 < argc)
            setup.rewrites = std::atoi(argv[++i]);
        else if (arg == "--seconds" && i + 1 < argc)
            setup.seconds = std::atoi(argv[++i]);
        else
            modes.push_back(arg);
    }
    if (setup.cli.empty()) {
        std::fputs("oddsconv-bench-watch: --cli PATH is needed\n", stderr);
        return 2;
    }
    if (modes.empty())
        modes = {"lag", "continuous", "idle", "many"};
    for (const std::string& mode : modes) {
        if (mode == "lag")
            lag(setup, 3, {}, setup.wine ? "lag under Wine" : "lag");
        else if (mode == "continuous")
            continuous(setup);
        else if (mode == "idle")
            idle(setup);
        else if (mode == "many")
            many(setup);
        // Shows each mode's figures as soon as it ends, even when the output goes to a pipe or
        // file.
        std::fflush(stdout);
    }
    // By now each Day has been destroyed and its watch ended, so no process still uses the folder.
    fs::remove_all(setup.work);
    return 0;
}
