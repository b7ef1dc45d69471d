// oddsconv-cli --watch as a program: a script rewrites the source while the
// watch runs, and the destination is sampled all the while.
#include "app/spawned_cli.hpp"
#include "engine/test_support.hpp"
#include "tools/sample_data.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <thread>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using sample::Layout;

// The .JRA files of a folder (what the viewer reads) with their bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
    return test::folderFiles(folder, ".JRA");
}

// Waits up to five seconds for the folder to hold these files.
bool arrives(const fs::path& folder, const std::map<std::string, std::string>& files) {
    for (int i = 0; i < 100 && contents(folder) != files; ++i)
        std::this_thread::sleep_for(50ms);
    return contents(folder) == files;
}

using Watch = test::SpawnedCli;

TEST(Watch, KeepsTheDestinationCompleteWhileTheSourceIsRewritten) {
    test::TempFolder work;
    test::TempFolder source;
    test::TempFolder dest;
    const sample::Options day1{Layout::Spat4, 2, 12, 1};
    const sample::Options day2{Layout::Spat4, 2, 12, 2};

    // What the outputs look like for either version of the source.
    std::map<std::string, std::set<std::string>> versions;
    std::map<std::string, std::string> firstDay;
    std::map<std::string, std::string> secondDay;
    for (const auto& options : {day1, day2}) {
        test::TempFolder s;
        test::TempFolder d;
        ASSERT_TRUE(sample::writeSampleFolder(s.path(), options));
        const std::string cli = std::string(ODDSCONV_CLI_PATH) + " --refresh --quiet --mode spat4";
        ASSERT_EQ(std::system((cli + " --source '" + s.path().string() + "' --dest '" +
                               d.path().string() + "' >/dev/null 2>&1")
                                  .c_str()),
                  0);
        for (const auto& [name, bytes] : contents(d.path()))
            versions[name].insert(bytes);
        (options.seed == day1.seed ? firstDay : secondDay) = contents(d.path());
    }

    ASSERT_TRUE(sample::writeSampleFolder(source.path(), day1));
    Watch watch(work.path(), {"--watch", "--interval", "1", "--mode", "spat4", "--source",
                              source.path().string(), "--dest", dest.path().string()});
    ASSERT_TRUE(watch.spawned());
    ASSERT_TRUE(arrives(dest.path(), firstDay)); // the refresh at the start

    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::thread sampler([&] {
        while (!done) {
            const auto seen = contents(dest.path());
            if (seen.size() != versions.size())
                ++bad;
            for (const auto& [name, bytes] : seen) {
                if (!versions.contains(name) || !versions[name].contains(bytes))
                    ++bad;
            }
            std::this_thread::sleep_for(5ms);
        }
    });
    // The client rewrites its files: the new version arrives.
    ASSERT_TRUE(sample::writeSampleFolder(source.path(), day2));
    EXPECT_TRUE(arrives(dest.path(), secondDay));
    // One file is caught half written, one empty, each for longer than the
    // watch waits for the folder to settle; then the client writes the first
    // version again, which arrives.
    const std::string zo = test::readBytes(source / "ZO2601.pat");
    test::writeBytes(source / "ZO2601.pat", zo.substr(0, 300));
    std::this_thread::sleep_for(1500ms);
    test::writeBytes(source / "DE5602.pat", "");
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(sample::writeSampleFolder(source.path(), day1));
    EXPECT_TRUE(arrives(dest.path(), firstDay));
    done = true;
    sampler.join();
    EXPECT_EQ(bad, 0);

    const auto [status, took] = watch.stop();
    EXPECT_EQ(status, 0);
    EXPECT_LT(took, 1500ms); // within one interval
    const std::string out = watch.output();
    EXPECT_GE(std::count(out.begin(), out.end(), '\n'), 3) << out;
    EXPECT_NE(out.find("2場 (26,56) ﾌｧｲﾙ 74"), std::string::npos) << out;
}

} // namespace
} // namespace oddsconv
