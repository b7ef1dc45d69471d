#include "engine/refresh_run.hpp"

#include "engine/forwarding_file_system.hpp"
#include "test_support.hpp"
#include "tools/sample_data.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using sample::Layout;

// Every file of a folder with its bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
    return test::folderFiles(folder);
}

// What a viewer that polls the folder reads: the bytes of the file, or
// nothing when its name is missing. While Windows renames a file over
// another, opening the name fails for a moment with a sharing violation or
// access denied (Wine too); a viewer reads again then, and so does this.
std::optional<std::string> viewerRead(const fs::path& path) {
    for (;;) {
        auto bytes = platform::readFileBytes(path);
        if (bytes)
            return std::move(*bytes);
#ifdef _WIN32
        const auto code = static_cast<DWORD>(bytes.error().value());
        if (code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED)
            continue;
#endif
        return std::nullopt;
    }
}

struct RefreshFixture : ::testing::Test {
    test::TempFolder source;
    test::TempFolder dest;
    int sleeps = 0;
    std::function<void()> duringPause; // what happens while the refresh waits
    ReadRetry retry{4,
                    std::chrono::milliseconds(1),
                    [this](std::chrono::milliseconds) {
                        ++sleeps;
                        if (duringPause)
                            duringPause();
                    },
                    {}};

    void writeSource(int meetings, std::uint64_t seed = 1) {
        ASSERT_TRUE(sample::writeSampleFolder(source.path(), {Layout::Spat4, meetings, 12, seed}));
    }
    RefreshRequest request(std::optional<std::vector<int>> venues = std::nullopt) const {
        return {source.text(), dest.text(), ConvertMode::Spat4, std::move(venues), std::nullopt};
    }
    std::expected<RefreshSummary, RefreshFailure>
    refresh(std::optional<std::vector<int>> venues = std::nullopt,
            const FileSystem& files = systemFileSystem()) {
        RefreshRun run(builtInVenues(), files);
        RunControl control = test::instantControl();
        control.retry = retry;
        run.setControl(control);
        return run.refresh(request(std::move(venues)));
    }
    // The venue label of a meeting file (bytes 94-97).
    std::string labelOf(const std::string& name) const {
        return test::readBytes(dest / name).substr(93, 4);
    }
};

TEST_F(RefreshFixture, WritesEverythingCreatesTheFolderAndRemovesWhatIsNoLongerWritten) {
    writeSource(3);
    fs::remove(dest.path());
    const auto first = refresh();
    ASSERT_TRUE(first) << toUtf8(first.error().message());
    EXPECT_EQ(first->venues, (std::vector<int>{26, 56, 57}));
    EXPECT_EQ(first->written, 3u + 3 * 12 * 3);
    EXPECT_EQ(first->removed, 0u);

    // The same day again: every output is already there; only an old race
    // file goes, and files of other kinds stay.
    test::writeBytes(dest / "ZO-91C.JRA", "old\r\n");
    test::writeBytes(dest / "notes.txt", "keep");
    const auto second = refresh();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->unchanged, second->written);
    EXPECT_EQ(second->removed, 1u);
    EXPECT_FALSE(fs::exists(dest / "ZO-91C.JRA"));
    EXPECT_TRUE(fs::exists(dest / "notes.txt"));
}

// A reader that polls the destination while refreshes replace every output
// sees each file of the set, whole, at every moment.
TEST_F(RefreshFixture, AReaderNeverSeesAMissingOrPartialOutput) {
    writeSource(3, 1);
    ASSERT_TRUE(refresh());
    const std::map<std::string, std::string> before = contents(dest.path());
    writeSource(3, 2);
    ASSERT_TRUE(refresh());
    const std::map<std::string, std::string> after = contents(dest.path());
    ASSERT_EQ(before.size(), after.size());

    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::atomic<int> looks{0};
    std::thread reader([&] {
        while (!done) {
            for (const auto& [name, bytes] : before) {
                const std::optional<std::string> seen = viewerRead(dest / name);
                if (!seen || (*seen != bytes && *seen != after.at(name)))
                    ++bad;
            }
            ++looks;
        }
    });
    for (int i = 0; i < 10; ++i) {
        writeSource(3, i % 2 == 0 ? 1 : 2);
        ASSERT_TRUE(refresh());
    }
    done = true;
    reader.join();
    EXPECT_EQ(bad, 0);
    EXPECT_GT(looks, 0);
}

// One file operation that fails once the refresh has read what it needs.
class FailingFiles final : public ForwardingFileSystem {
public:
    FailingFiles(const FileSystem& base, std::string failOn)
        : ForwardingFileSystem(base), failOn_(std::move(failOn)) {}
    std::expected<StagedOutput, FileError> stageOutput(const fs::path& target,
                                                       const fs::path& temporary,
                                                       std::string_view bytes,
                                                       bool replacing) const override {
        if (target.filename().string().starts_with(failOn_))
            return std::unexpected(FileError{FileAction::Create, target,
                                             std::make_error_code(std::errc::no_space_on_device)});
        return base().stageOutput(target, temporary, bytes, replacing);
    }

private:
    std::string failOn_;
};

TEST_F(RefreshFixture, AFailureBeforeThePutInPlaceLeavesThePreviousSetByteForByte) {
    writeSource(3, 1);
    ASSERT_TRUE(refresh());
    const auto previous = contents(dest.path());

    struct Case {
        const char* what;
        std::function<void()> change;
        std::string failWrite; // a target whose temporary file cannot be made
        RefreshFailureKind kind;
    };
    std::optional<test::UnreadableFile> unreadable;
    const Case cases[] = {
        {"the disk is full", [&] { writeSource(3, 2); }, "UO-2", RefreshFailureKind::DiskFull},
        {"a D-net guideline",
         [&] {
             test::Guideline dnet;
             dnet.dnet = true;
             test::writeBytes(source / "UY-9.pat", dnet.bytes());
         },
         "", RefreshFailureKind::GuidelineRefused},
        {"a fourth meeting", [&] { writeSource(4, 2); }, "", RefreshFailureKind::TooManyMeetings},
        {"an odds file that cannot be read",
         [&] {
             writeSource(3, 2);
             fs::remove(source / "DE2601.pat");
             unreadable.emplace(source / "DE2601.pat");
         },
         "", RefreshFailureKind::File},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unreadable.reset();
        fs::remove_all(source.path());
        writeSource(3, 1);
        c.change();
        const FailingFiles files(systemFileSystem(), c.failWrite.empty() ? "-" : c.failWrite);
        const auto result = refresh(std::nullopt, files);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, c.kind);
        EXPECT_FALSE(result.error().destination.mixed);
        EXPECT_EQ(contents(dest.path()), previous); // no temporary file left either
    }
}

// A file that the client is still writing is waited for; one that stays
// short after the last wait is converted as it is (an empty one passed
// over), and the summary names it: one broken file does not stop the day.
TEST_F(RefreshFixture, AFileInTheMiddleOfBeingWrittenIsReadAgain) {
    writeSource(1);
    const std::string whole = test::readBytes(source / "ZO2601.pat");
    struct Case {
        std::string written; // what the client has written when the refresh reads
        bool finishes;       // the client finishes while the refresh waits
        int sleeps;
        Text warning;
        std::size_t outputSize; // of ZO-111.JRA, 0 for none
    };
    const Case cases[] = {
        {whole.substr(0, 400), true, 1, U"", 827u + 2},
        {"", true, 1, U"", 827u + 2},
        {whole.substr(0, 400), false, 3, U"書き込み途中のまま変換: ZO2601.pat", 827u + 2},
        {"", false, 3, U"空のため変換せず: ZO2601.pat", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.size());
        sleeps = 0;
        test::writeBytes(source / "ZO2601.pat", c.written);
        duringPause = [&] {
            if (c.finishes)
                test::writeBytes(source / "ZO2601.pat", whole);
        };
        const auto result = refresh();
        EXPECT_EQ(sleeps, c.sleeps);
        ASSERT_TRUE(result) << toUtf8(result.error().message());
        EXPECT_EQ(result->warnings.text(), c.warning);
        if (c.outputSize == 0)
            EXPECT_FALSE(fs::exists(dest / "ZO-111.JRA"));
        else
            EXPECT_EQ(test::readBytes(dest / "ZO-111.JRA").size(), c.outputSize);
    }
    // A short file of a meeting that is not converted is not waited for.
    writeSource(2);
    test::writeBytes(source / "ZO5601.pat", test::readBytes(source / "ZO5601.pat").substr(0, 100));
    sleeps = 0;
    duringPause = nullptr;
    const auto passedOver = refresh(std::vector<int>{26});
    ASSERT_TRUE(passedOver) << toUtf8(passedOver.error().message());
    EXPECT_EQ(sleeps, 0);
}

// A meeting of another day than today is converted, and the summary says so.
TEST_F(RefreshFixture, GuidelinesOfAnotherDaySaySo) {
    writeSource(3);
    RefreshRun run(builtInVenues());
    RunControl control = test::instantControl();
    for (const auto& [today, warning] :
         {std::pair{U"20260201", U""},
          {U"20260202", U"投票要項の日付が今日ではありません (2026-02-01)"}}) {
        control.today = [day = Text(today)] { return day; };
        run.setControl(control);
        const auto done = run.refresh(request());
        ASSERT_TRUE(done) << toUtf8(done.error().report());
        EXPECT_EQ(done->warnings.text(), warning);
    }
}

TEST_F(RefreshFixture, VenuesKeepTheirSlotsWhileMeetingsAreAdded) {
    writeSource(3);
    const std::string ooi = encodeCp932(U"船橋"); // venue 57
    const std::string nagoya = encodeCp932(U"名古");
    for (int meetings : {3, 5}) {
        SCOPED_TRACE(meetings);
        writeSource(meetings);
        const auto result = refresh(std::vector<int>{57, 26});
        ASSERT_TRUE(result) << toUtf8(result.error().message());
        EXPECT_EQ(result->venues, (std::vector<int>{57, 26}));
        EXPECT_EQ(labelOf("UY-A.JRA"), ooi);
        EXPECT_EQ(labelOf("UY-B.JRA"), nagoya);
        EXPECT_FALSE(fs::exists(dest / "UY-C.JRA"));
    }
    const auto missing = refresh(std::vector<int>{57, 99});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, RefreshFailureKind::VenueNotFound);
    EXPECT_EQ(missing.error().what, U"開催地 99 の投票要項がありません。");
}

// The window's automatic refresh keeps a choice made on a busier day: it
// applies from four meetings on, and one to three are all converted.
TEST_F(RefreshFixture, VenuesOnlyBeyondThreeApplyFromFourMeetingsOn) {
    struct Case {
        int meetings;
        bool onlyBeyondThree;
        std::vector<int> venues; // asked for; 61 is no meeting of a sample day of three
        std::optional<std::vector<int>> converted; // nothing: refused
    };
    const Case cases[] = {
        {1, true, {61}, std::vector<int>{26}}, {3, true, {61, 26}, std::vector<int>{26, 56, 57}},
        {3, false, {61, 26}, std::nullopt},    {4, true, {61, 26}, std::vector<int>{61, 26}},
        {5, true, {57}, std::vector<int>{57}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.meetings) + (c.onlyBeyondThree ? " only" : ""));
        for (const auto& entry : fs::directory_iterator(source.path()))
            fs::remove(entry.path());
        writeSource(c.meetings);
        RefreshRequest asked = request(c.venues);
        asked.venuesOnlyBeyondThree = c.onlyBeyondThree;
        RefreshRun run(builtInVenues(), systemFileSystem(), retry);
        const auto result = run.refresh(asked);
        if (!c.converted) {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().kind, RefreshFailureKind::VenueNotFound);
            continue;
        }
        ASSERT_TRUE(result) << toUtf8(result.error().message());
        EXPECT_EQ(result->venues, *c.converted);
    }
}

} // namespace
} // namespace oddsconv
