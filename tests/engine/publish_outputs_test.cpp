// Putting a set of outputs in place, against a file system in memory that
// holds files open, fills up, fails one step or is killed: every case ends
// with the old set or the new set and nothing of ours left behind.
#include "engine/publish_outputs.hpp"

#include "engine/commit_record.hpp"
#include "engine/destination_recovery.hpp"
#include "memory_file_system.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using test::MemoryFileSystem;
using Files = std::map<std::string, std::string>;
using Semantics = MemoryFileSystem::Semantics;
using Op = MemoryFileSystem::Op;

const fs::path kDest = "/viewer/odds";

// The set of yesterday's run, a file of another kind beside it, and the
// set of today's: one output changes, one stays, one is new, one goes.
const Files kOld = {{"UY-A.JRA", "old A\r\n"},
                    {"ZO-111.JRA", "same Z\r\n"},
                    {"ZO-112.JRA", "old race gone\r\n"},
                    {"notes.txt", "not ours\r\n"}};
const std::vector<Output> kOutputs = {
    {U"UY-A.JRA", "new A\r\n"}, {U"ZO-111.JRA", "same Z\r\n"}, {U"UO-111.JRA", "new U\r\n"}};
const Files kNew = {{"UY-A.JRA", "new A\r\n"},
                    {"ZO-111.JRA", "same Z\r\n"},
                    {"UO-111.JRA", "new U\r\n"},
                    {"notes.txt", "not ours\r\n"}};

std::string name(Semantics semantics) {
    return semantics == Semantics::Posix ? "posix" : "windows";
}

struct PublishFixture : ::testing::TestWithParam<Semantics> {
    MemoryFileSystem files{GetParam()};
    PublishControl control;
    int waits = 0;
    std::function<void(int)> duringWait; // given the number of the wait

    void SetUp() override {
        files.addFolder(kDest);
        for (const auto& [file, bytes] : kOld)
            files.addFile(kDest / file, bytes);
        control.wait = [this](std::chrono::milliseconds) {
            ++waits;
            if (duringWait)
                duringWait(waits);
            return false;
        };
    }
    std::expected<PublishSummary, RunFailure> publish() {
        return publishOutputs(files, kDest, kOutputs, control);
    }
    Files dest() const { return files.filesIn(kDest); }
    // Names of ours (temporary files, aside names, a commit record).
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        for (const auto& [file, bytes] : dest()) {
            if (file.starts_with(".oddsconv-"))
                out.push_back(file);
        }
        return out;
    }
};

TEST_P(PublishFixture, TheNewSetReplacesTheOldOneAndWhatItLacksGoes) {
    const auto done = publish();
    ASSERT_TRUE(done) << toUtf8(done.error().report());
    EXPECT_EQ(dest(), kNew);
    EXPECT_EQ(done->written, 3u);
    EXPECT_EQ(done->unchanged, 1u);
    EXPECT_EQ(done->removed, 1u);
    EXPECT_TRUE(leftovers().empty());

    // Again: nothing to do, and nothing is touched.
    const int before = files.changes();
    const auto again = publish();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->unchanged, 3u);
    EXPECT_EQ(files.changes(), before);
}

// Every way in which the old files refuse to be replaced or removed, or the
// disk refuses the new ones: nothing changes, the message names the file,
// and says so.
TEST_P(PublishFixture, AnOldFileThatCannotGoLeavesTheFolderAsItWas) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool windowsOnly;
        RunFailureKind kind;
        Text heading;
        std::string path; // in the destination
    };
    const Case cases[] = {
        {"a viewer holds a target", [&] { files.holdAsViewer(kDest / "UY-A.JRA"); }, true,
         RunFailureKind::File, U"ﾌｧｲﾙを置き換えられません。", "UY-A.JRA"},
        {"a viewer holds a file the new set lacks",
         [&] { files.holdAsViewer(kDest / "ZO-112.JRA"); }, true, RunFailureKind::File,
         U"PATﾌｧｲﾙを削除できません。", "ZO-112.JRA"},
        {"a target is read-only", [&] { files.setReadOnly(kDest / "UY-A.JRA"); }, false,
         RunFailureKind::File, U"ﾌｧｲﾙを置き換えられません。", "UY-A.JRA"},
        {"a target's name is a folder", [&] { files.addFolder(kDest / "UO-111.JRA"); }, false,
         RunFailureKind::File, U"ﾌｧｲﾙを作成できません。", "UO-111.JRA"},
        {"the disk is full", [&] { files.setCapacity(50); }, false, RunFailureKind::DiskFull,
         U"変換先のﾃﾞｨｽｸに空きがありません。(必要: 約 1 KB、空き: 0 KB)", ""},
    };
    for (const Case& c : cases) {
        if (c.windowsOnly && GetParam() != Semantics::Windows) {
            continue;
        }
        SCOPED_TRACE(c.what);
        files = MemoryFileSystem(GetParam());
        SetUp();
        c.setUp();
        const Files before = dest();
        waits = 0;
        const auto failed = publish();
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().kind, c.kind);
        EXPECT_EQ(failed.error().what, c.heading);
        if (!c.path.empty()) {
            EXPECT_EQ(failed.error().path, kDest / c.path);
        }
        EXPECT_FALSE(failed.error().destination.mixed);
        EXPECT_EQ(failed.error().destinationNote(), U"変換先のﾌｧｲﾙは変更していません。");
        EXPECT_EQ(dest(), before);
        EXPECT_TRUE(leftovers().empty());
    }
}

// The check is tried again for a while: a viewer that lets go of the file
// within the bound holds nothing up; the waits add up to the bound.
TEST_P(PublishFixture, AHeldFileIsTriedAgainWithinABound) {
    if (GetParam() != Semantics::Windows)
        GTEST_SKIP() << "only Windows refuses to replace a file that is open";
    files.holdAsViewer(kDest / "ZO-112.JRA");
    duringWait = [&](int wait) {
        if (wait == 3)
            files.holdAsViewer(kDest / "ZO-112.JRA", false);
    };
    ASSERT_TRUE(publish());
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(dest(), kNew);

    files = MemoryFileSystem(GetParam());
    SetUp();
    files.holdAsViewer(kDest / "UY-A.JRA");
    duringWait = nullptr;
    waits = 0;
    ASSERT_FALSE(publish());
    EXPECT_EQ(static_cast<std::size_t>(waits), control.waits.size());
    std::chrono::milliseconds bound{0};
    for (const auto wait : control.waits)
        bound += wait;
    EXPECT_EQ(bound, std::chrono::milliseconds(1500));
}

// A step of the commit fails midway: the steps before it are undone. When
// the undoing fails too, the failure says which files are new, and the next
// run puts the old set back before anything else.
TEST_P(PublishFixture, AFailureMidwayIsUndoneOrSaysWhatIsNew) {
    int replaced = 0;
    files.fault = [&](Op op, const fs::path&) -> std::optional<std::error_code> {
        if (op == Op::Replace && ++replaced == 2)
            return std::make_error_code(std::errc::io_error);
        return std::nullopt;
    };
    const auto undone = publish();
    ASSERT_FALSE(undone);
    EXPECT_FALSE(undone.error().destination.mixed);
    EXPECT_EQ(dest(), kOld);
    EXPECT_TRUE(leftovers().empty());

    replaced = 0;
    files.fault = [&](Op op, const fs::path&) -> std::optional<std::error_code> {
        if ((op == Op::Replace && ++replaced == 2) || op == Op::Move)
            return std::make_error_code(std::errc::io_error);
        return std::nullopt;
    };
    const auto mixed = publish();
    ASSERT_FALSE(mixed);
    ASSERT_TRUE(mixed.error().destination.mixed);
    EXPECT_EQ(mixed.error().destination.newFiles, std::vector<Text>{U"UY-A.JRA"});
    EXPECT_EQ(mixed.error().destinationNote(),
              U"変換先のﾌｧｲﾙが新旧混在しています。新しいﾌｧｲﾙ: UY-A.JRA");
    EXPECT_EQ(dest().at("UY-A.JRA"), "new A\r\n");
    EXPECT_TRUE(files.has(kDest / ".oddsconv-commit"));

    // The fault is gone: the next run of any kind repairs first.
    files.fault = nullptr;
    ASSERT_TRUE(recoverDestination(files, kDest));
    EXPECT_EQ(dest(), kOld);
    EXPECT_TRUE(leftovers().empty());
}

TEST_P(PublishFixture, AnotherProcessPuttingItsSetInPlaceIsWaitedFor) {
    const CommitRecord other{{77, 5}, {}, true};
    files.addFile(kDest / ".oddsconv-commit", commitRecordBytes(other));
    files.running.insert({77, 5});
    const auto busy = publish();
    ASSERT_FALSE(busy);
    EXPECT_EQ(busy.error().kind, RunFailureKind::Busy);
    EXPECT_EQ(static_cast<std::size_t>(waits), control.waits.size());
    Files before = kOld;
    before[".oddsconv-commit"] = commitRecordBytes(other);
    EXPECT_EQ(dest(), before);

    // Once it has ended, its record is no reason to wait.
    files.running.erase({77, 5});
    ASSERT_TRUE(publish());
    EXPECT_EQ(dest(), kNew);
}

TEST_P(PublishFixture, LeftoversOfEndedProcessesAreSweptAndThoseOfLiveOnesKept) {
    files.running.insert({77, 5});
    files.addFile(kDest / ".oddsconv-77-5-0.tmp", "live");
    files.addFile(kDest / ".oddsconv-88-9-3.tmp", "dead");
    files.addFile(kDest / ".oddsconv-88-9-4.old", "dead");
    files.addFile(kDest / ".oddsconv-4242-17.tmp", "an earlier version's name");
    files.addFile(kDest / ".oddsconv-1000-1-0.tmp", "this process, from before");
    files.addFile(kDest / ".oddsconv-commit", "not a record");
    files.addFile(kDest / ".oddsconv-notes", "no process in the name");
    ASSERT_TRUE(recoverDestination(files, kDest));
    EXPECT_EQ(leftovers(), (std::vector<std::string>{".oddsconv-77-5-0.tmp", ".oddsconv-notes"}));
}

// Killed before any of its changing steps, then one more run: the folder
// holds the old set or the new set at every point, and one more publishing
// leaves the new set and nothing else.
TEST_P(PublishFixture, AKillAtAnyStepLeavesOneSetForTheNextRun) {
    ASSERT_TRUE(publish());
    const int steps = files.changes();
    ASSERT_GT(steps, 8);
    for (int kill = 1; kill <= steps + 1; ++kill) {
        SCOPED_TRACE(kill);
        files = MemoryFileSystem(GetParam());
        SetUp();
        files.killBefore = kill;
        // Killed after its commit point (letting go of the aside names), a
        // run has put its set in place all the same.
        const auto killed = publish();
        if (kill > steps) {
            EXPECT_TRUE(killed);
        }
        files.startNewProcess();
        // What a viewer finds once the next run has repaired: one set.
        ASSERT_TRUE(recoverDestination(files, kDest));
        const Files repaired = dest();
        EXPECT_TRUE(repaired == kOld || repaired == kNew);
        EXPECT_TRUE(leftovers().empty());
        ASSERT_TRUE(publish());
        EXPECT_EQ(dest(), kNew);
    }
}

INSTANTIATE_TEST_SUITE_P(Semantics, PublishFixture,
                         ::testing::Values(Semantics::Posix, Semantics::Windows),
                         [](const auto& param) { return name(param.param); });

TEST(CommitRecord, ReadsBackWhatItWroteAndTellsACutOffRecord) {
    const CommitRecord record{
        {4711, 98765},
        {{CommitStep::Kind::Replace, U"UY-A.JRA", U".oddsconv-1-2-3.tmp", U".oddsconv-1-2-4.old"},
         {CommitStep::Kind::Create, U"名 前 100%.jra", U".t", {}},
         {CommitStep::Kind::Remove, U"ZO-112.JRA", {}, U".o"}},
        true};
    const std::string bytes = commitRecordBytes(record);
    EXPECT_EQ(parseCommitRecord(bytes), record);
    for (std::size_t cut = 0; cut + 1 < bytes.size(); cut += 7) {
        const auto part = parseCommitRecord(bytes.substr(0, cut));
        if (part) {
            EXPECT_FALSE(part->whole) << cut;
            EXPECT_TRUE(part->steps.empty());
        }
    }
    EXPECT_FALSE(parseCommitRecord("something else"));
}

} // namespace
} // namespace oddsconv
