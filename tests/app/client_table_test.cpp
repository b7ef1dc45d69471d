// A client that rewrites its files the awkward ways real ones do, against a
// running oddsconv-cli --watch (and a lone --refresh started in the
// client's pause), while a reader samples the destination: no sample holds
// an output of a source state that was never quiet, and no mix of two
// states stays. Linux: the programs are started with posix_spawn.
#include "app/cli_runner.hpp"
#include "app/spawned_cli.hpp"
#include "engine/test_support.hpp"
#include "tools/sample_data.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <map>
#include <thread>
#include <unistd.h>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Files = std::map<std::string, std::string>;
using test::CliArgs;
using test::pathArgument;

Files jraFiles(const fs::path& folder) {
    return test::folderFiles(folder, ".JRA");
}

// Writes bytes at an offset of a file, without truncating it.
void writeAt(const fs::path& path, std::size_t offset, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)),
              static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// The settle time the tests give the watch: well above the client's pauses
// of 0.4 s, so that a busy machine cannot stretch a pause past it.
constexpr const char* kSettle = "700";

struct ClientTable : ::testing::Test {
    test::TempFolder work;
    test::TempFolder source;
    test::TempFolder dest;
    std::map<std::string, std::string> stateA; // source file -> bytes
    std::map<std::string, std::string> stateB;

    // Two quiet states of the same day: B has other odds in ZO2601 (its
    // first and second half both) and other files besides.
    void SetUp() override {
        test::TempFolder other;
        ASSERT_TRUE(sample::writeSampleFolder(source.path(), {sample::Layout::Spat4, 3, 12, 1}));
        ASSERT_TRUE(sample::writeSampleFolder(other.path(), {sample::Layout::Spat4, 3, 12, 2}));
        std::string zo = test::readBytes(source / "ZO2601.pat");
        zo.replace(175, 5, " 12.3");
        zo.replace(677, 5, " 23.4");
        test::writeBytes(source / "ZO2601.pat", zo);
        for (const auto& entry : fs::directory_iterator(source.path()))
            stateA[entry.path().filename().string()] = test::readBytes(entry.path());
        stateB = stateA;
        zo.replace(175, 5, " 45.6");
        zo.replace(677, 5, " 56.7");
        stateB["ZO2601.pat"] = zo;
        for (const char* name :
             {"ZO2602.pat", "UO2601.pat", "JO2601.pat", "DE2601.pat", "ZO5601.pat"})
            stateB[name] = test::readBytes(other / name);
    }
    // The outputs of a source state, converted in a folder of their own.
    Files outputsOf(const std::map<std::string, std::string>& state) {
        test::TempFolder s;
        test::TempFolder d;
        for (const auto& [name, bytes] : state)
            test::writeBytes(s / name, bytes);
        EXPECT_EQ(test::runCli(work.path(),
                               CliArgs{"--refresh", "--settle", "10", "--mode", "spat4", "--source",
                                       pathArgument(s.path()), "--dest", pathArgument(d.path())})
                      .status,
                  0);
        return jraFiles(d.path());
    }
    CliArgs folders() const {
        return {"--mode",   "spat4",
                "--source", pathArgument(source.path()),
                "--dest",   pathArgument(dest.path())};
    }
};

// What a reader that polls the destination saw.
class Sampler {
public:
    Sampler(fs::path folder, const Files& a, const Files& b)
        : folder_(std::move(folder)), a_(a), b_(b), thread_([this] { sample(); }) {}
    ~Sampler() { stop(); }
    void stop() {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    int foreign() const { return foreign_; } // outputs of no quiet state
    int mixes() const { return mixes_; }     // the same mix of A and B twice in a row
    int samples() const { return samples_; }

private:
    void sample() {
        Files previous;
        while (!done_) {
            const Files seen = jraFiles(folder_);
            ++samples_;
            bool fromA = true;
            bool fromB = true;
            for (const auto& [name, bytes] : seen) {
                const bool inA = a_.contains(name) && a_.at(name) == bytes;
                const bool inB = b_.contains(name) && b_.at(name) == bytes;
                if (!inA && !inB)
                    ++foreign_;
                fromA = fromA && inA;
                fromB = fromB && inB;
            }
            if (!fromA && !fromB && seen == previous)
                ++mixes_;
            previous = seen;
            std::this_thread::sleep_for(2ms);
        }
    }
    fs::path folder_;
    const Files& a_;
    const Files& b_;
    std::atomic<bool> done_{false};
    std::atomic<int> foreign_{0};
    std::atomic<int> mixes_{0};
    std::atomic<int> samples_{0};
    std::thread thread_;
};

TEST_F(ClientTable, AWatchPublishesOnlyQuietStates) {
    const Files outA = outputsOf(stateA);
    const Files outB = outputsOf(stateB);
    ASSERT_NE(outA, outB);
    struct Row {
        const char* what;
        std::function<void()> client; // from state A to state B
    };
    auto writeRest = [&] {
        for (const auto& [name, bytes] : stateB) {
            if (name != "ZO2601.pat" && stateA[name] != bytes)
                test::writeBytes(source / name, bytes);
        }
    };
    const std::string& zoB = stateB["ZO2601.pat"];
    const Row rows[] = {
        {"ZO overwritten in place without truncating, a pause of 0.4 s in the middle",
         [&] {
             writeRest();
             writeAt(source / "ZO2601.pat", 0, std::string_view(zoB).substr(0, 400));
             std::this_thread::sleep_for(400ms);
             writeAt(source / "ZO2601.pat", 400, std::string_view(zoB).substr(400));
         }},
        {"a JO file deleted, created again 0.4 s later",
         [&] {
             for (const auto& [name, bytes] : stateB) {
                 if (name != "JO2601.pat" && stateA[name] != bytes)
                     test::writeBytes(source / name, bytes);
             }
             fs::remove(source / "JO2601.pat");
             std::this_thread::sleep_for(400ms);
             test::writeBytes(source / "JO2601.pat", stateB["JO2601.pat"]);
         }},
        {"a half-written ZO, a pause of 0.4 s, then the other five files",
         [&] {
             test::writeBytes(source / "ZO2601.pat", zoB.substr(0, 300));
             std::this_thread::sleep_for(400ms);
             test::writeBytes(source / "ZO2601.pat", zoB);
             writeRest();
         }},
        {"the same size rewritten within the same second",
         [&] {
             writeRest();
             const auto time = fs::last_write_time(source / "ZO2601.pat");
             writeAt(source / "ZO2601.pat", 0, zoB);
             fs::last_write_time(source / "ZO2601.pat", time);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (const auto& [name, bytes] : stateA)
            test::writeBytes(source / name, bytes);
        fs::remove_all(dest.path());
        test::SpawnedCli watch(work.path(),
                               CliArgs{"--watch", "--quiet", "--settle", kSettle} + folders());
        ASSERT_TRUE(watch.spawned());
        for (int i = 0; i < 1000 && jraFiles(dest.path()) != outA; ++i)
            std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(jraFiles(dest.path()) == outA);
        Sampler sampler(dest.path(), outA, outB);
        row.client();
        for (int i = 0; i < 1000 && jraFiles(dest.path()) != outB; ++i)
            std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(100ms);
        sampler.stop();
        EXPECT_TRUE(jraFiles(dest.path()) == outB);
        EXPECT_EQ(sampler.foreign(), 0);
        EXPECT_EQ(sampler.mixes(), 0);
        EXPECT_GT(sampler.samples(), 20);
        EXPECT_EQ(watch.stop().first, 0);
    }
}

// A lone --refresh started in the client's pause waits for the source to be
// quiet and converts the state after it.
TEST_F(ClientTable, ALoneRefreshInTheClientsPauseWaitsForTheQuietState) {
    const Files outB = outputsOf(stateB);
    const std::string& zoB = stateB["ZO2601.pat"];
    for (const auto& [name, bytes] : stateB) {
        if (name != "ZO2601.pat")
            test::writeBytes(source / name, bytes);
    }
    writeAt(source / "ZO2601.pat", 0, std::string_view(zoB).substr(0, 400));
    test::SpawnedCli refresh(work.path(),
                             CliArgs{"--refresh", "--quiet", "--settle", kSettle} + folders());
    ASSERT_TRUE(refresh.spawned());
    std::this_thread::sleep_for(400ms);
    writeAt(source / "ZO2601.pat", 400, std::string_view(zoB).substr(400));
    EXPECT_EQ(refresh.wait(), 0) << refresh.errors();
    EXPECT_TRUE(jraFiles(dest.path()) == outB);
}

// Of a day of 26 meetings, three are converted: changes to the others call
// for no refresh; the user's removal of the destination is made good at once.
TEST_F(ClientTable, OnlyTheChosenMeetingsCallForRefreshesAndALostDestinationIsMadeAgain) {
    fs::remove_all(source.path());
    ASSERT_TRUE(sample::writeSampleFolder(source.path(), {sample::Layout::Spat4, 26, 2, 1}));
    test::SpawnedCli watch(
        work.path(), CliArgs{"--watch", "--venues", "26,30,31", "--settle", "100"} + folders());
    ASSERT_TRUE(watch.spawned());
    const auto lines = [&] {
        const std::string out = watch.output();
        return std::count(out.begin(), out.end(), '\n');
    };
    for (int i = 0; i < 1000 && lines() < 1; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(lines(), 1);
    std::string zo = test::readBytes(source / "ZO6101.pat");
    zo[180] = zo[180] == '1' ? '2' : '1';
    test::writeBytes(source / "ZO6101.pat", zo); // venue 61: not converted
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(lines(), 1) << watch.output();

    const Files before = jraFiles(dest.path());
    fs::remove_all(dest.path());
    // The set comes back, and then the watch's line of it.
    for (int i = 0; i < 1000 && (jraFiles(dest.path()) != before || lines() < 2); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(jraFiles(dest.path()) == before);
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(watch.stop().first, 0);
}

} // namespace
} // namespace oddsconv
