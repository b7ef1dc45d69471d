// What a user meets on race day, with oddsconv-cli as a program (Linux): a
// refusal, a stop, a kill at a random moment or a full disk each ends with
// the old set or the new set in the destination, and nothing of ours left
// behind.
#include "app/cli_runner.hpp"
#include "app/spawned_cli.hpp"
#include "engine/test_support.hpp"
#include "tools/sample_data.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sys/mount.h>
#include <thread>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Files = std::map<std::string, std::string>;
using test::CliArgs;
using test::pathArgument;

struct RaceDay : ::testing::Test {
    test::TempFolder work;
    test::TempFolder source;
    test::TempFolder dest;

    void day(int meetings, std::uint64_t seed) {
        fs::remove_all(source.path());
        ASSERT_TRUE(
            sample::writeSampleFolder(source.path(), {sample::Layout::Spat4, meetings, 12, seed}));
    }
    CliArgs folders() const {
        return {"--mode",   "spat4",
                "--source", pathArgument(source.path()),
                "--dest",   pathArgument(dest.path())};
    }
    test::CliResult cli(const CliArgs& args) const { return test::runCli(work.path(), args); }
    // The set of a source state, made in a folder of its own.
    Files setOf(int meetings, std::uint64_t seed) {
        day(meetings, seed);
        test::TempFolder other;
        EXPECT_EQ(
            test::runCli(work.path(),
                         CliArgs{"--refresh", "--settle", "10", "--mode", "spat4", "--source",
                                 pathArgument(source.path()), "--dest", pathArgument(other.path())})
                .status,
            0);
        return test::folderFiles(other.path());
    }
};

TEST_F(RaceDay, ARefusedRunLeavesTheViewersFolderAsItWas) {
    struct Case {
        const char* what;
        std::function<void()> source;
        CliArgs args;
        std::string said;
    };
    const Case cases[] = {
        {"--yes without --select on a day of five meetings",
         [&] { day(5, 2); },
         {"--yes", "--mode", "spat4"},
         "--select で変換する開催を３場まで指定してください"},
        {"the other service's mode",
         [&] { day(3, 2); },
         {"--yes", "--mode", "dnet"},
         "D-netの投票要項ではありません。"},
        {"a source folder without guideline files",
         [&] {
             fs::remove_all(source.path());
             fs::create_directory(source.path());
         },
         {"--yes", "--mode", "spat4"},
         "投票要項が存在しません。"},
        {"a refresh of five meetings with nothing to choose them by",
         [&] { day(5, 2); },
         {"--refresh", "--mode", "spat4"},
         "開催が4場以上あります。"},
    };
    day(3, 1);
    ASSERT_EQ(cli(CliArgs{"--yes"} + folders()).status, 0);
    const Files before = test::folderFiles(dest.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.source();
        const test::CliResult r = cli(c.args + CliArgs{"--source", pathArgument(source.path()),
                                                       "--dest", pathArgument(dest.path())});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_TRUE(test::folderFiles(dest.path()) == before);
    }
}

// Ctrl+C or SIGTERM, also while the run waits for a file that the client is
// still writing: the run ends at once, says so, and changes nothing.
TEST_F(RaceDay, AStopEndsARunPromptlyWithNothingChanged) {
    day(3, 1);
    ASSERT_EQ(cli(CliArgs{"--refresh"} + folders()).status, 0);
    const Files before = test::folderFiles(dest.path());
    day(3, 2);
    const std::string zo = test::readBytes(source / "ZO2601.pat");
    test::writeBytes(source / "ZO2601.pat", zo.substr(0, 200)); // waited for 1.5 s
    for (const auto& [command, signal] :
         {std::pair{"--refresh", SIGTERM}, {"--refresh", SIGINT}, {"--yes", SIGTERM}}) {
        SCOPED_TRACE(std::string(command) + " " + std::to_string(signal));
        test::SpawnedCli run(work.path(), CliArgs{command} + folders());
        ASSERT_TRUE(run.spawned());
        std::this_thread::sleep_for(300ms);
        const auto [status, took] = run.stop(signal);
        EXPECT_EQ(status, 1);
        EXPECT_LT(took, 500ms);
        EXPECT_NE(run.errors().find("変換を中断しました。"), std::string::npos) << run.errors();
        EXPECT_NE(run.errors().find("変換先のﾌｧｲﾙは変更していません。"), std::string::npos);
        EXPECT_TRUE(test::folderFiles(dest.path()) == before);
    }
}

// kill -9 at random moments of a refresh; after each, the viewer's files are
// one set (or a mix with the record that undoes it), and the next refresh
// leaves its set and nothing else.
TEST_F(RaceDay, AKilledRefreshIsRepairedByTheNextRun) {
    const Files first = setOf(3, 1);
    const Files second = setOf(3, 2);
    ASSERT_NE(first, second);
    // How long a refresh takes here, for the moments to kill it at.
    day(3, 1);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(cli(CliArgs{"--refresh", "--quiet", "--settle", "10"} + folders()).status, 0);
    const auto lasts = std::chrono::steady_clock::now() - started;
    std::mt19937 random(20261220);
    int cutOff = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        SCOPED_TRACE(attempt);
        const bool toSecond = attempt % 2 == 0;
        day(3, toSecond ? 2 : 1);
        const Files& from = toSecond ? first : second;
        const Files& to = toSecond ? second : first;
        ASSERT_TRUE(test::withoutOurs(test::folderFiles(dest.path())) == from);
        test::SpawnedCli run(work.path(),
                             CliArgs{"--refresh", "--quiet", "--settle", "10"} + folders());
        ASSERT_TRUE(run.spawned());
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(lasts) *
                                    (random() % 100) / 100);
        if (run.stop(SIGKILL).first == -1)
            ++cutOff;
        const Files left = test::folderFiles(dest.path());
        if (test::withoutOurs(left) != from && test::withoutOurs(left) != to) {
            EXPECT_TRUE(left.contains(".oddsconv-commit"));
        }
        ASSERT_EQ(cli(CliArgs{"--refresh", "--quiet", "--settle", "10"} + folders()).status, 0);
        EXPECT_TRUE(test::folderFiles(dest.path()) == to);
    }
    EXPECT_GT(cutOff, 0);
}

// A destination on a small disk of its own (a tmpfs, which needs root): the
// refresh says the disk is full and how much room it needs, changes
// nothing, and the watch puts the set in place by itself once there is room.
TEST_F(RaceDay, AFullDiskSaysSoAndTheWatchRecovers) {
    const fs::path disk = work / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=600k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const fs::path odds = disk / "odds";
    const CliArgs here{"--mode", "spat4",           "--source", pathArgument(source.path()),
                       "--dest", pathArgument(odds)};
    day(3, 1);
    ASSERT_EQ(cli(CliArgs{"--refresh"} + here).status, 0); // 111 files of a page each
    const Files before = test::folderFiles(odds);
    const Files next = setOf(3, 2);

    const test::CliResult full = cli(CliArgs{"--refresh"} + here);
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("変換先のﾃﾞｨｽｸに空きがありません。(必要: 約 444 KB、空き: "),
              std::string::npos)
        << full.err;
    EXPECT_NE(full.err.find("変換先のﾌｧｲﾙは変更していません。"), std::string::npos);
    EXPECT_TRUE(test::folderFiles(odds) == before);

    test::SpawnedCli watch(work.path(), CliArgs{"--watch", "--interval", "1"} + here);
    ASSERT_TRUE(watch.spawned());
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(test::folderFiles(odds) == before);
    ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT, "size=2m"), 0);
    for (int i = 0; i < 60 && test::folderFiles(odds) != next; ++i)
        std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(test::folderFiles(odds) == next);
    EXPECT_EQ(watch.stop().first, 0);
}

} // namespace
} // namespace oddsconv
