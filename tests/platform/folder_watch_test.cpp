// The change notifications of folders, the same promises on Linux (inotify)
// and on Windows (ReadDirectoryChangesW, under Wine too): what each change of
// a file is reported as, changes made by another process, a folder that goes
// away, lost changes, a quiet wait, a stop request, and folders that cannot
// be watched.
#include "platform/files.hpp"
#include "platform/folder_watch.hpp"
#include "platform/stop_signal.hpp"
#include "support/files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace oddsconv::platform {
namespace {

namespace fs = std::filesystem;
using Change = FolderWatch::Change;
using Events = std::vector<FolderWatch::Event>;
using std::chrono::milliseconds;
using WatchClock = std::chrono::steady_clock;

const Text kName = U"ZO2601.pat";

FolderWatch openWatch() {
    auto watch = FolderWatch::open();
    EXPECT_TRUE(watch) << watch.error().message();
    return std::move(*watch);
}

// On failure the test is marked as failed and goes on with -1 in place of an id.
int addFolder(FolderWatch& watch, const fs::path& folder) {
    const auto id = watch.add(folder);
    EXPECT_TRUE(id) << id.error().message();
    return id.value_or(-1);
}

// Every event of short waits until one matches, or two seconds pass; then
// the events of one more short wait, for what came right after it.
Events eventsUntil(FolderWatch& watch,
                   const std::function<bool(const FolderWatch::Event&)>& match) {
    // Running out of time is not reported here: the events seen so far are returned, and the
    // caller has to check that the one it wanted is among them.
    Events seen;
    const auto until = WatchClock::now() + std::chrono::seconds(2);
    // none_of is true for an empty list, so the first wait takes place before there is anything to
    // compare. The whole list is searched each time, as one wait can return several events.
    while (std::none_of(seen.begin(), seen.end(), match) && WatchClock::now() < until) {
        const Events got = watch.wait(milliseconds(20));
        seen.insert(seen.end(), got.begin(), got.end());
    }
    // Without this last wait a repeated or contradicting event just after the match would go
    // unseen; expectGoneOnce counts on it to find a second FolderGone.
    const Events after = watch.wait(milliseconds(50));
    seen.insert(seen.end(), after.begin(), after.end());
    return seen;
}

Events eventsOf(const Events& events, int folder) {
    Events of;
    std::copy_if(events.begin(), events.end(), std::back_inserter(of),
                 [&](const FolderWatch::Event& e) { return e.folder == folder; });
    return of;
}

bool underWine() {
#ifdef _WIN32
    // Wine's ntdll exports wine_get_version, that of Windows does not, so finding the function
    // tells them apart at run time.
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

// ZO2601.pat written by a process of its own, as the betting client does.
void writeFromAnotherProcess(const fs::path& folder) {
#ifdef _WIN32
    // CreateProcessW may write into its command line, so it gets a buffer of its own and not a
    // literal. The file name is relative: the child is started with `folder` as its current
    // directory.
    std::wstring command = L"cmd.exe /c echo odds>ZO2601.pat";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    ASSERT_NE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                               nullptr, folder.c_str(), &startup, &child),
              0)
        << ::GetLastError();
    EXPECT_EQ(::WaitForSingleObject(child.hProcess, 30'000), WAIT_OBJECT_0);
    // Starts as a failure, so that an exit code that could not be fetched is not taken for
    // success.
    DWORD code = 1;
    ::GetExitCodeProcess(child.hProcess, &code);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    EXPECT_EQ(code, 0u);
#else
    // Built before the fork, so that the child needs no memory allocation and makes only plain
    // system calls.
    const std::string path = (folder / "ZO2601.pat").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The file counts as written only if all 5 bytes went out and the close succeeded. The
        // child then leaves through _exit, which skips the exit handlers and buffered output it
        // inherited from the test program.
        const bool written = fd >= 0 && ::write(fd, "odds\n", 5) == 5 && ::close(fd) == 0;
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    // Waits for the child to end, so the file is complete and closed before the caller looks for
    // events, and no ended child is left behind.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
#endif
}

// Each case runs `before`, then opens the watch, then runs `change`. What `before` writes
// therefore happens ahead of the watch, and only the change itself should be reported.
TEST(FolderWatch, EachChangeOfAFileIsReportedUnderItsName) {
    const auto write = [](const fs::path& folder) { test::writeBytes(folder / kName, "12345"); };
    const auto nothing = [](const fs::path&) {};
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> before, change;
        // One change may be reported as several events, such as a creation followed by a write, so
        // only the final state is fixed and not their number.
        Change last; // what the last event about the file says
    };
    const Case cases[] = {
        {"a new file", nothing, write, Change::Written},
        {"rewritten in place with the same size", write,
         [](const fs::path& folder) {
             // Opening with in and out but without trunc keeps the existing file, and "54321" is
             // as long as "12345". Neither the size nor the set of names changes, so the write
             // itself has to be noticed.
             std::fstream file(folder / kName, std::ios::in | std::ios::out | std::ios::binary);
             file.write("54321", 5);
         },
         Change::Written},
        {"a temporary renamed over it", write,
         [](const fs::path& folder) { ASSERT_TRUE(replaceFileBytes(folder / kName, "54321")); },
         Change::Written},
        {"removed", write, [](const fs::path& folder) { ASSERT_TRUE(removeFile(folder / kName)); },
         Change::Removed},
        {"renamed to another name", write,
         [](const fs::path& folder) {
             // Only events under the old name are examined below; whatever is reported for
             // ZO2601.old is left out of the comparison.
             ASSERT_TRUE(moveReplacing(folder / kName, folder / "ZO2601.old"));
         },
         Change::Removed},
        {"written by another process", nothing, writeFromAnotherProcess, Change::Written},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder root;
        c.before(root.path());
        FolderWatch watch = openWatch();
        const int id = addFolder(watch, root.path());
        c.change(root.path());
        // The match ends the waiting early, but the list also holds what came in the 50 ms after
        // it. The checks below look at the last event about the file, so a later one that says
        // otherwise fails the case.
        const Events events = eventsUntil(watch, [&](const FolderWatch::Event& e) {
            return e.folder == id && e.name == kName && e.change == c.last;
        });
        Events aboutFile;
        std::copy_if(events.begin(), events.end(), std::back_inserter(aboutFile),
                     [&](const FolderWatch::Event& e) { return e.name == kName; });
        ASSERT_FALSE(aboutFile.empty());
        EXPECT_EQ(aboutFile.back().folder, id);
        EXPECT_EQ(aboutFile.back().change, c.last);
    }
}

TEST(FolderWatch, OnlyTheWatchedFoldersAreReported) {
    test::TempFolder root;
    ASSERT_TRUE(makeFolder(root / "one"));
    ASSERT_TRUE(makeFolder(root / "two"));
    // Made before the watch is opened, so that the creation of the subfolder is not itself among
    // the events.
    ASSERT_TRUE(makeFolder(root / "one" / "sub"));
    FolderWatch watch = openWatch();
    const int one = addFolder(watch, root / "one");
    const int two = addFolder(watch, root / "two");
    EXPECT_NE(one, two);
    // Adding a folder twice must give back the first id and not a second watch that would report
    // each change double.
    EXPECT_EQ(watch.add(root / "one"), one); // the same folder again
    // Written before the file in "two", so by the time the event from "two" ends the waiting, a
    // wrongly reported change in the subfolder has had its chance to arrive.
    test::writeBytes(root / "one" / "sub" / "ZO2601.pat", "in a subfolder");
    test::writeBytes(root / "two" / "ZO2601.pat", "12345");
    const Events events =
        eventsUntil(watch, [&](const FolderWatch::Event& e) { return e.folder == two; });
    EXPECT_FALSE(eventsOf(events, two).empty());
    for (const auto& e : eventsOf(events, one))
        EXPECT_EQ(e.name.find(U"ZO2601"), Text::npos); // at most the subfolder's own entry

    // Removing twice shows that an id no longer in use is accepted quietly. The write that follows
    // must then give no event under that id within 100 ms.
    watch.remove(two);
    watch.remove(two); // not watched any more: nothing
    test::writeBytes(root / "two" / "ZO2601.pat", "54321");
    EXPECT_TRUE(eventsOf(watch.wait(milliseconds(100)), two).empty());
}

// The folder goes away, and after the one FolderGone nothing more comes of
// it, whatever happens at its old place or its new one.
void expectGoneOnce(const std::function<void(const fs::path& folder)>& takeAway,
                    const std::function<void(const fs::path& folder)>& afterwards) {
    // The folder watched is a child of the temporary one, so it can be renamed or removed while
    // its parent stays in place.
    test::TempFolder root;
    const fs::path folder = root / "source";
    ASSERT_TRUE(makeFolder(folder));
    test::writeBytes(folder / "ZO2601.pat", "12345");
    FolderWatch watch = openWatch();
    const int id = addFolder(watch, folder);
    takeAway(folder);
    const Events events = eventsUntil(watch, [&](const FolderWatch::Event& e) {
        return e.folder == id && e.change == Change::FolderGone;
    });
    // Counts over the whole list, including the events after the first match, so a second
    // FolderGone is caught here.
    const auto gone = std::count_if(events.begin(), events.end(), [&](const auto& e) {
        return e.folder == id && e.change == Change::FolderGone;
    });
    EXPECT_EQ(gone, 1);
    // Acts on the old or the new place only after the folder was reported gone; any event under
    // the old id from then on is an error.
    afterwards(folder);
    EXPECT_TRUE(eventsOf(watch.wait(milliseconds(100)), id).empty());
}

TEST(FolderWatch, FolderRenamedAwayIsGone) {
    expectGoneOnce(
        [](const fs::path& folder) {
            // The new place is in the same parent, so this is a plain rename. A system watch can
            // follow the folder itself to its new name, which is why the later write there must
            // stay unreported.
            ASSERT_TRUE(moveReplacing(folder, folder.parent_path() / "renamed"));
        },
        [](const fs::path& folder) {
            test::writeBytes(folder.parent_path() / "renamed" / "ZO2601.pat", "54321");
        });
}

TEST(FolderWatch, FolderRemovedIsGone) {
    if (underWine())
        GTEST_SKIP() << "Wine removes a folder only once every handle on it is closed, and "
                        "until then shows it as there";
    expectGoneOnce(
        [](const fs::path& folder) {
            // With an error code remove_all does not throw, and a failed removal is reported with
            // the system's message.
            std::error_code ec;
            fs::remove_all(folder, ec);
            ASSERT_FALSE(ec) << ec.message();
        },
        [](const fs::path& folder) {
            // The watch let go of it: a new folder can take its place.
            ASSERT_TRUE(makeFolder(folder));
            // The new folder has the same path but is not the one that was added, so its files
            // must not show up under the old id.
            test::writeBytes(folder / "ZO2601.pat", "54321");
        });
}

// On Windows a record is a 12-byte header and the name in UTF-16: "overflow-file-number-10000.pat"
// has 30 characters, so 12 + 60 = 72 bytes. 1000 files with two records each make 144,000 bytes,
// more than twice the 65,536 of one read.
TEST(FolderWatch, LostChangesAreReportedOnceAndTheWatchGoesOn) {
    // More changes than the system keeps: inotify's queue of events, or the
    // 64 KiB a read on Windows gets.
    std::size_t files = 1000; // two records of 72 bytes each at least
#ifndef _WIN32
    std::ifstream limit("/proc/sys/fs/inotify/max_queued_events");
    // Kept as it is when the limit cannot be opened for reading, since a stream that failed to
    // open stores nothing.
    std::size_t queued = 16384;
    limit >> queued;
    // Past this limit the test would have to create more than 50,000 files, so it is skipped.
    if (queued > 100'000)
        GTEST_SKIP() << "inotify keeps " << queued << " events";
    // For a limit of 16384 this gives 8292 files, and so 24,876 events. Even two events per file,
    // 16,584, would be more than the queue holds.
    files = queued / 2 + 100; // a new file is three events
#endif
    test::TempFolder root;
    FolderWatch watch = openWatch();
    const int id = addFolder(watch, root.path());
    // Nothing calls wait() during this loop, so the changes pile up in the system until some are
    // lost. Counting from 10000 keeps the numbers at five digits and the names at one length.
    for (std::size_t i = 0; i < files; ++i)
        test::writeBytes(root / ("overflow-file-number-" + std::to_string(10000 + i) + ".pat"),
                         "x");
    bool overflow = false;
    for (const auto until = WatchClock::now() + std::chrono::seconds(5);
         !overflow && WatchClock::now() < until;) {
        // Ordinary events may come before the overflow, so the loop reads on until it appears or
        // five seconds pass. A single wait may report the loss once at most.
        const Events got = watch.wait(milliseconds(20));
        const auto lost = std::count_if(got.begin(), got.end(),
                                        [](const auto& e) { return e.change == Change::Overflow; });
        EXPECT_LE(lost, 1);
        overflow = lost > 0;
        for (const auto& e : got) {
            if (e.change == Change::Overflow) {
                // Lost changes cannot be assigned to one folder, so the event carries 0 in place
                // of a folder's id.
                EXPECT_EQ(e.folder, 0);
            }
        }
    }
    EXPECT_TRUE(overflow);
    // Drains what is left of the flood until 50 ms pass without an event, so that the write below
    // is observed on its own.
    while (!watch.wait(milliseconds(50)).empty()) {
    }
    test::writeBytes(root / "ZO2601.pat", "12345");
    // The new file must arrive under the id handed out before the overflow: the caller does not
    // have to add the folder again.
    const Events later = eventsUntil(
        watch, [&](const FolderWatch::Event& e) { return e.folder == id && e.name == kName; });
    EXPECT_TRUE(std::any_of(later.begin(), later.end(), [&](const auto& e) {
        return e.folder == id && e.name == kName && e.change == Change::Written;
    }));
}

TEST(FolderWatch, AQuietWaitEndsWithNothingAtItsTime) {
    test::TempFolder root;
    // Written before the watch is opened: files that are already there must not be announced as
    // changes.
    test::writeBytes(root / "ZO2601.pat", "12345");
    FolderWatch watch = openWatch();
    // A watch without folders has nothing to wait on, yet it must still take its time; returning
    // at once would make a caller's loop spin.
    FolderWatch empty = openWatch();
    addFolder(watch, root.path());
    for (FolderWatch* w : {&watch, &empty}) {
        const auto start = WatchClock::now();
        EXPECT_TRUE(w->wait(milliseconds(40)).empty());
        const auto took = WatchClock::now() - start;
        // The lower bound is 10 ms under the requested 40 to allow for coarse timers, and the
        // upper one is wide so that a busy machine does not fail the test.
        EXPECT_GE(took, milliseconds(30));
        EXPECT_LT(took, milliseconds(1000));
    }
}

#if GTEST_HAS_DEATH_TEST
// A stop request stays for the life of the process: in a process of its own.
TEST(FolderWatchDeathTest, AStopRequestEndsAWaitAtOnce) {
    // The block runs in a child process whose exit code carries the result: 0 only if all four
    // conditions hold. The stop comes after 50 ms, when the first wait should be under way, and
    // must end its 20 seconds within 2. The second wait starts with the stop already requested and
    // a file just written: it must return within 500 ms and still report nothing.
    EXPECT_EXIT(
        {
            test::TempFolder root;
            FolderWatch watch = openWatch();
            addFolder(watch, root.path());
            std::thread stopper([] {
                std::this_thread::sleep_for(milliseconds(50));
                StopSignal::request();
            });
            const auto start = WatchClock::now();
            const bool nothing = watch.wait(std::chrono::seconds(20)).empty();
            const auto took = WatchClock::now() - start;
            stopper.join();
            test::writeBytes(root / "ZO2601.pat", "12345");
            const auto again = WatchClock::now();
            const bool stillNothing = watch.wait(std::chrono::seconds(20)).empty();
            const bool atOnce = WatchClock::now() - again < milliseconds(500);
            std::exit(nothing && took < std::chrono::seconds(2) && stillNothing && atOnce ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

TEST(FolderWatch, FoldersThatCannotBeWatchedAreRefused) {
    test::TempFolder root;
    test::writeBytes(root / "ZO2601.pat", "12345");
    FolderWatch watch = openWatch();
    // Three kinds of refusal: a folder that does not exist, one whose parent does not exist
    // either, and a path that exists but is a file.
    for (const fs::path& path :
         {root / "missing", root / "missing" / "deeper", root / "ZO2601.pat"}) {
        // Names the path in any failure message, as all three share the one check below.
        SCOPED_TRACE(toDisplayUtf8(test::textOf(path)));
        EXPECT_FALSE(watch.add(path));
    }
}

} // namespace
} // namespace oddsconv::platform
