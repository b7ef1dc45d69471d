// oddsconv-cli.exe against a destination in which a viewer holds a file open
// (oddsconv-hold-file.exe, reading with read sharing only) or in which a
// target is marked read-only: the run changes nothing, names the file, and
// leaves nothing of its own behind; a file let go while the run still tries
// again is replaced with the rest of the set. Windows only.
#include "cli_runner.hpp"
#include "engine/test_support.hpp"
#include "support/viewer_hold.hpp"
#include "tools/sample_data.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <map>
#include <string>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using Folder = std::map<std::string, std::string>;
using test::CliArgs;
using test::operator+;
using test::pathArgument;
using test::runCli;

// Every file of a folder by name, read with every kind of sharing.
Folder contents(const fs::path& folder) {
    return test::folderFiles(folder);
}

struct HeldFiles : ::testing::Test {
    test::TempFolder work;
    test::TempFolder source;
    test::TempFolder dest;

    // One meeting of the given races, from a seed of its own.
    void writeSource(int races, std::uint64_t seed) {
        fs::remove_all(source.path());
        ASSERT_TRUE(
            sample::writeSampleFolder(source.path(), {sample::Layout::Spat4, 1, races, seed}));
    }
    test::CliResult convert(const CliArgs& how, const fs::path& to) {
        return runCli(work.path(),
                      how + CliArgs{"--mode", "spat4", "--source", pathArgument(source.path()),
                                    "--dest", pathArgument(to)});
    }
};

TEST_F(HeldFiles, AHeldOrReadOnlyTargetLeavesTheDestinationAsItWas) {
    enum class Hold { Viewer, ViewerLetsGoSoon, ReadOnly };
    struct Case {
        const char* what;
        CliArgs how;
        int newRaces; // the old set has two
        const char* held;
        Hold hold;
        int status;
        const char* says; // nothing on success
    };
    const Case cases[] = {
        {"a .JRA held open during the button's run",
         {"--yes"},
         2,
         "ZO-111.JRA",
         Hold::Viewer,
         1,
         "ﾌｧｲﾙを置き換えられません。"},
        {"a .JRA held open during --refresh",
         {"--refresh"},
         2,
         "UO-112.JRA",
         Hold::Viewer,
         1,
         "ﾌｧｲﾙを置き換えられません。"},
        {"a held .JRA let go while the run still tries",
         {"--yes"},
         2,
         "ZO-111.JRA",
         Hold::ViewerLetsGoSoon,
         0,
         nullptr},
        {"a held .JRA of a race no longer in the source",
         {"--yes"},
         1,
         "ZO-112.JRA",
         Hold::Viewer,
         1,
         "PATﾌｧｲﾙを削除できません。"},
        {"a .JRA marked read-only",
         {"--refresh"},
         2,
         "DE-111.JRA",
         Hold::ReadOnly,
         1,
         "ﾌｧｲﾙを置き換えられません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dest.path());
        writeSource(2, 1);
        ASSERT_EQ(convert({"--yes"}, dest.path()).status, 0);
        const Folder before = contents(dest.path());
        ASSERT_EQ(before.size(), 7u);
        // The new set, made where nothing holds a file.
        writeSource(c.newRaces, 2);
        test::TempFolder fresh;
        ASSERT_EQ(convert({"--yes"}, fresh.path()).status, 0);
        const Folder after = contents(fresh.path());
        ASSERT_NE(after.contains(c.held) ? after.at(c.held) : "", before.at(c.held));

        const fs::path held = dest / c.held;
        std::optional<test::ViewerHold> viewer;
        std::optional<test::ImmutableGuard> readOnly;
        constexpr DWORD kLetGoAfter = 700; // ms: within the run's 1.5 s of tries
        const auto start = std::chrono::steady_clock::now();
        if (c.hold == Hold::ReadOnly) {
            readOnly.emplace(held);
            ASSERT_TRUE(readOnly->set());
        } else {
            viewer.emplace(held, c.hold == Hold::ViewerLetsGoSoon ? kLetGoAfter : INFINITE);
            ASSERT_TRUE(viewer->held()) << viewer->said();
        }
        const test::CliResult r = convert(c.how, dest.path());
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.says == nullptr) {
            EXPECT_TRUE(r.out.starts_with("変換しました。\n")) << r.out << r.err;
            // The helper let go only after the run had started trying.
            EXPECT_GE(took, std::chrono::milliseconds(kLetGoAfter));
            EXPECT_EQ(contents(dest.path()), after);
        } else {
            EXPECT_NE(r.err.find(std::string(c.says) + "\n" + pathArgument(held) + "\n"),
                      std::string::npos)
                << r.err;
            EXPECT_TRUE(r.err.ends_with("変換先のﾌｧｲﾙは変更していません。\n")) << r.err;
            // Byte for byte as before, and no file of ours left.
            EXPECT_EQ(contents(dest.path()), before);
        }
    }
}

} // namespace
} // namespace oddsconv
