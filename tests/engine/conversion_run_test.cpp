/*
 * Runs whole conversions between real temporary folders and checks the outcome, what the user was
 * told and asked, and which files the destination holds afterwards. A test fills the source with
 * guideline files, scripts the user's answers, calls runConversion, and compares the destination
 * by names or bytes. The ScriptedInterface gathers messages, questions and choices, so a test that
 * runs more than once puts a new one in place before the next run. The thread through the tests is
 * that a run which does not convert leaves the destination as it found it.
 */
#include "engine/conversion_run.hpp"
#include "engine/guideline_reader.hpp"

#include "test_support.hpp"
#include "tools/sample_data.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using test::Guideline;
using test::ScriptedInterface;
using test::TempFolder;

// Venue 99 is left out on purpose: the tests use it as a code the table does not know, and its
// meeting file then carries 公営 in place of a venue name.
VenueTable venues() {
    VenueTable table;
    table.add({U"26", U"名古屋"});
    table.add({U"61", U"大井"});
    return table;
}

// A source and a destination folder, and a run over them in SPAT4 mode.
struct RunFixture : ::testing::Test {
    // Declared first because the two paths below are built from it, and members are initialised in
    // the order of declaration.
    TempFolder root;
    fs::path source = root / "src";
    fs::path dest = root / "dst";
    ConversionRun run{venues()};
    ScriptedInterface ui;

    void SetUp() override {
        fs::create_directory(source);
        fs::create_directory(dest);
        run.setConvertMode(ConvertMode::Spat4);
        run.setSourceFolder(fromUtf8(source.string()));
        run.setDestFolder(fromUtf8(dest.string()));
        run.setControl(test::instantControl());
    }
    void guideline(const std::string& name, const std::string& venue, bool dnet = false) {
        Guideline g;
        g.venue = venue;
        g.dnet = dnet;
        test::writeBytes(source / name, g.bytes());
    }
    std::vector<std::string> destNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dest))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives names in no fixed order. The sort goes by bytes, so expected
        // lists have capitals before small letters: "UY-A.JRA" comes before "keep.txt".
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string venueOf(const std::string& meetingFile) const {
        // The venue name is read as the four bytes from offset 93, two double-byte characters,
        // which is why 名古屋 is compared as 名古. A file shorter than 93 bytes makes substr throw,
        // which fails the test.
        return test::readBytes(dest / meetingFile).substr(93, 4);
    }
};

// Shift_JIS bytes, written as escapes because this source file's own strings are UTF-8.
const std::string kNagoya = "\x96\xBC\x8C\xC3"; // 名古
const std::string kOoi = "\x91\xE5\x88\xE4";    // 大井
const std::string kKoei = "\x8C\xF6\x89\x63";   // 公営

TEST_F(RunFixture, MissingOrEmptySourceEndsBeforeTheDestinationIsLookedAt) {
    // With the destination gone, a run that looked at it too early would ask whether to create it,
    // and the check for no questions would fail.
    fs::remove(dest);
    for (Text folder : {Text(), fromUtf8((root / "none").string())}) {
        run.setSourceFolder(folder);
        ui = ScriptedInterface();
        EXPECT_EQ(run.runConversion(ui), RunOutcome::NoSourceFolder);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, U"変換元ﾌｫﾙﾀﾞが存在しません。");
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
        EXPECT_TRUE(ui.questions.empty());
        EXPECT_FALSE(fs::exists(dest));
    }
}

TEST_F(RunFixture, MissingDestinationIsCreatedOnlyAfterYes) {
    guideline("UY-1.pat", "26");
    fs::remove(dest);
    // Only this first run is scripted to say No; the new interface further down has no scripted
    // answers and says Yes.
    ui.answers = {false};
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Declined);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, U"変換先ﾌｫﾙﾀﾞが存在しません。\r\n作成しますか？");
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(fs::exists(dest));

    ui = ScriptedInterface();
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Converted);
    EXPECT_EQ(ui.questions.size(), 1u); // no question about old files
    EXPECT_EQ(destNames(), std::vector<std::string>{"UY-A.JRA"});
    EXPECT_EQ(ui.lastMessage(), U"変換しました。");
}

TEST_F(RunFixture, MissingFoldersAboveTheDestinationAreCreatedToo) {
    guideline("UY-1.pat", "26");
    // Two levels are missing here, "no" and "such", so creating just the last folder would fail.
    const fs::path deep = root / "no" / "such";
    run.setDestFolder(fromUtf8(deep.string()));
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Converted) << toUtf8(ui.lastMessage());
    EXPECT_TRUE(fs::exists(deep / "UY-A.JRA"));
}

TEST_F(RunFixture, DestinationThatCannotBeCreatedShowsHeadingPathAndReason) {
    // A file where a folder above the destination would have to be.
    test::writeBytes(root / "file", "x");
    const fs::path below = root / "file" / "sub";
    run.setDestFolder(fromUtf8(below.string()));
    EXPECT_EQ(run.runConversion(ui), RunOutcome::FolderNotMade);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Making the same folder again yields the system's own reason for the failure, so the expected
    // text does not depend on the wording or language of the machine.
    const auto made = platform::makeFolder(below);
    ASSERT_FALSE(made);
    EXPECT_EQ(ui.messages[0].text, U"ﾌｫﾙﾀﾞを作成できません。\r\n" + fromUtf8(below.string()) +
                                       U"\r\n" + platform::systemReason(made.error()));
}

TEST_F(RunFixture, OldOutputIsDeletedAfterYesOnly) {
    guideline("UY-1.pat", "26");
    for (const char* name : {"old.JRA", "keep.txt", "x.pat"})
        test::writeBytes(dest / name, "x");
    // A folder whose name ends in .jra is not old output: it is neither deleted nor an obstacle to
    // the run.
    fs::create_directory(dest / "sub.jra");

    ui.answers = {false};
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Declined);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(
        ui.questions[0].text,
        U"既にPATﾌｧｲﾙが存在します。\r\n全てのPATﾌｧｲﾙを削除後、実行します。\r\nよろしいですか？");
    EXPECT_EQ(destNames(), (std::vector<std::string>{"keep.txt", "old.JRA", "sub.jra", "x.pat"}));

    ui = ScriptedInterface();
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Converted);
    EXPECT_EQ(destNames(), (std::vector<std::string>{"UY-A.JRA", "keep.txt", "sub.jra", "x.pat"}));
}

TEST_F(RunFixture, NoQuestionWithoutJraFiles) {
    guideline("UY-1.pat", "26");
    // The question speaks of PAT files but is about the extension .JRA; a .pat file in the
    // destination does not raise it and is not deleted.
    test::writeBytes(dest / "x.pat", "x");
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Converted);
    EXPECT_TRUE(ui.questions.empty());
}

// "Yes" to the question about old files lets the run replace them once the
// new set is ready; a run that then ends for want of guideline files keeps
// the old set.
TEST_F(RunFixture, NoGuidelineKeepsTheOldOutput) {
    // The extension counts in small letters too: this file is enough to raise the question.
    test::writeBytes(dest / "old.jra", "x");
    test::writeBytes(source / "ZO0512.pat", "x");
    EXPECT_EQ(run.runConversion(ui), RunOutcome::NoGuidelines);
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.lastMessage(), U"投票要項が存在しません。");
    EXPECT_EQ(destNames(), std::vector<std::string>{"old.jra"});
}

TEST_F(RunFixture, UpToThreeMeetingsAreConvertedInListingOrder) {
    // Created out of order and in mixed case: the files are taken as 1, 2, 3, so venues 26, 99 and
    // 61 go to A, B and C, and "uy-3.PAT" is recognised like the others.
    guideline("uy-3.PAT", "61");
    guideline("UY-1.pat", "26");
    guideline("UY-2.pat", "99");
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Converted);
    EXPECT_TRUE(ui.choices.empty());
    EXPECT_EQ(destNames(), (std::vector<std::string>{"UY-A.JRA", "UY-B.JRA", "UY-C.JRA"}));
    EXPECT_EQ(venueOf("UY-A.JRA"), kNagoya);
    EXPECT_EQ(venueOf("UY-B.JRA"), kKoei);
    EXPECT_EQ(venueOf("UY-C.JRA"), kOoi);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
}

TEST_F(RunFixture, FourMeetingsOpenTheChoiceAndClosingItEndsTheRun) {
    for (int i = 1; i <= 4; ++i)
        guideline("UY-" + std::to_string(i) + ".pat", i == 1 ? "26" : "61");
    // The interface has no choice scripted, which acts as the user closing the selection. That is
    // the user's own decision, so no message follows.
    EXPECT_EQ(run.runConversion(ui), RunOutcome::ChoiceClosed);
    ASSERT_EQ(ui.choices.size(), 1u);
    EXPECT_EQ(ui.choices[0], (std::vector<Text>{U"[ 26 ]  名古", U"[ 61 ]  大井", U"[ 61 ]  大井",
                                                U"[ 61 ]  大井"}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(destNames().empty());
}

TEST_F(RunFixture, ChosenMeetingsGoToTheFilesInListOrder) {
    const char* codes[] = {"26", "61", "99", "26", "61"};
    for (int i = 0; i < 5; ++i)
        guideline("UY-" + std::to_string(i + 1) + ".pat", codes[i]);
    // Marks count from zero and selectedMeetings from one, so 1, 3, 4 become 2, 4, 5. Their codes
    // are 61, 26 and 61, which gives the venues expected in A, B and C.
    ui.choiceAnswer = std::vector<int>{1, 3, 4};
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Converted);
    EXPECT_EQ(
        (std::vector<std::int16_t>(run.selectedMeetings().begin(), run.selectedMeetings().end())),
        (std::vector<std::int16_t>{2, 4, 5}));
    EXPECT_EQ(venueOf("UY-A.JRA"), kOoi);
    EXPECT_EQ(venueOf("UY-B.JRA"), kNagoya);
    EXPECT_EQ(venueOf("UY-C.JRA"), kOoi);
    // Entries of the table count from zero: entry 1 is the first chosen meeting and has slot 0,
    // entry 4 is the third and has slot 2.
    EXPECT_EQ(run.meetingTable().entry(1).slotDigit, U"0");
    EXPECT_EQ(run.meetingTable().entry(4).slotDigit, U"2");
}

TEST_F(RunFixture, AChoiceThatIsNoValidChoiceConvertsNothing) {
    for (int i = 1; i <= 4; ++i)
        guideline("UY-" + std::to_string(i) + ".pat", "26");
    // In turn: no mark at all, one more than the three allowed, an index past the last line (0 to
    // 3), a descending order, and the same line twice.
    for (std::vector<int> answer : {std::vector<int>{}, {0, 1, 2, 3}, {4}, {2, 1}, {1, 1}}) {
        ui = ScriptedInterface();
        ui.choiceAnswer = answer;
        EXPECT_NE(run.runConversion(ui), RunOutcome::Converted);
        EXPECT_TRUE(destNames().empty());
    }
}

TEST_F(RunFixture, TheSecondOfThreeRefusedWritesNothing) {
    guideline("UY-1.pat", "26");
    guideline("UY-2.pat", "26", /*dnet=*/true);
    guideline("UY-3.pat", "26");
    EXPECT_EQ(run.runConversion(ui), RunOutcome::GuidelineRefused);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, U"SPAT4の投票要項ではありません。");
    // A count of one shows that the run stopped at the second file: had it gone on, the valid
    // third would have been counted too.
    EXPECT_EQ(run.meetingTable().meetingCount(), 1);
    EXPECT_TRUE(destNames().empty());
}

TEST_F(RunFixture, ATwentySeventhGuidelineEndsTheRun) {
    for (int i = 1; i <= 27; ++i)
        guideline("UY-" + std::to_string(100 + i) + ".pat", "26");
    EXPECT_EQ(run.runConversion(ui), RunOutcome::TooManyGuidelines);
    EXPECT_EQ(ui.lastMessage(), U"投票要項が26場を超えています。");
    // The twenty-six before it fill the table.
    EXPECT_EQ(run.meetingTable().meetingCount(), 26);
    // The limit is met while the guidelines are read, before any selection is offered.
    EXPECT_TRUE(ui.choices.empty());
    EXPECT_TRUE(destNames().empty());
}

TEST_F(RunFixture, UnreadableGuidelineNamesTheFile) {
    guideline("UY-1.pat", "26");
    // Reading this file fails even for root.
    const test::UnreadableFile unreadable(source / "UY-2.pat");
    ASSERT_TRUE(unreadable.made());
    EXPECT_NE(run.runConversion(ui), RunOutcome::Converted);
    ASSERT_EQ(ui.messages.size(), 1u);
    const Text& text = ui.messages[0].text;
    EXPECT_TRUE(text.starts_with(U"ﾌｧｲﾙを読み込めません。\r\n"));
    EXPECT_NE(text.find(fromUtf8((source / "UY-2.pat").string())), Text::npos);
    EXPECT_TRUE(destNames().empty());
}

TEST_F(RunFixture, OldFileThatCannotBeDeletedEndsTheRunWithNothingChanged) {
    guideline("UY-1.pat", "26");
    // Of the two old files only b.jra is locked. That a.jra is still there at the end shows that a
    // failure part way through does not cost the files that could be deleted.
    test::writeBytes(dest / "a.jra", "x");
    test::writeBytes(dest / "b.jra", "x");
    test::ImmutableGuard locked(dest / "b.jra");
    if (!locked.set())
        GTEST_SKIP() << "no immutable flag on this file system";
    EXPECT_EQ(run.runConversion(ui), RunOutcome::FileFailure);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.starts_with(U"PATﾌｧｲﾙを削除できません。\r\n"));
    EXPECT_NE(ui.messages[0].text.find(U"b.jra"), Text::npos);
    EXPECT_TRUE(
        ui.messages[0].text.ends_with(U"\r\n変換を中止しました。変換先のﾌｧｲﾙは変更していません。"));
    EXPECT_EQ(destNames(), (std::vector<std::string>{"a.jra", "b.jra"}));
}

TEST_F(RunFixture, MeetingFileThatCannotBeWrittenIsReported) {
    guideline("UY-1.pat", "26");
    guideline("UY-2.pat", "26");
    // A folder already has the name that the second meeting's file needs, so that file cannot be
    // put in place. The first meeting could be written, yet UY-A.JRA must not be left behind
    // alone.
    fs::create_directory(dest / "UY-B.JRA");
    EXPECT_EQ(run.runConversion(ui), RunOutcome::FileFailure);
    ASSERT_EQ(ui.messages.size(), 1u);
    const Text& text = ui.messages[0].text;
    EXPECT_TRUE(text.starts_with(U"ﾌｧｲﾙを作成できません。\r\n"));
    EXPECT_TRUE(text.ends_with(U"変換を中止しました。変換先のﾌｧｲﾙは変更していません。"));
    EXPECT_EQ(destNames(), std::vector<std::string>{"UY-B.JRA"});
}

// Every refusal, a closed selection and every failure come after the
// question about old files was answered Yes, and leave the destination as it
// was, byte for byte: "Yes" means "replace the old set", not "empty it now".
TEST_F(RunFixture, RefusalsAndFailuresAfterYesLeaveTheOldSet) {
    struct Case {
        const char* what;
        std::function<void()> source;
        Text message; // empty: none
    };
    // Kept outside the cases so that the file made unreadable by the last one stays so during the
    // run, after its lambda has returned.
    std::optional<test::UnreadableFile> unreadable;
    const Case cases[] = {
        {"the guidelines of the other service", [&] { guideline("UY-1.pat", "26", true); },
         U"SPAT4の投票要項ではありません。"},
        {"no guideline file", [] {}, U"投票要項が存在しません。"},
        {"a wrong identifier",
         [&] {
             Guideline g;
             g.identifier = "99";
             test::writeBytes(source / "UY-1.pat", g.bytes());
         },
         U"投票要項識別子エラー"},
        {"the selection closed",
         [&] {
             for (int i = 1; i <= 4; ++i)
                 guideline("UY-" + std::to_string(i) + ".pat", "26");
         },
         U""},
        {"an odds file that cannot be read",
         [&] {
             guideline("UY-1.pat", "26");
             unreadable.emplace(source / "ZO2601.pat");
         },
         U"ﾌｧｲﾙを読み込めません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The guard is released before the source folder it worked in is removed and made anew.
        unreadable.reset();
        fs::remove_all(source);
        fs::create_directory(source);
        c.source();
        // Both old files are written again for each case, so damage done in one case is not
        // carried into the next. UY-A.JRA is also a name the run itself would write, hence the
        // comparison of bytes and not just of names.
        test::writeBytes(dest / "UY-A.JRA", "old meeting\r\n");
        test::writeBytes(dest / "ZO-111.JRA", "old race\r\n");
        ui = ScriptedInterface(); // Yes to every question, the selection closed
        EXPECT_NE(run.runConversion(ui), RunOutcome::Converted);
        ASSERT_EQ(ui.questions.size(), 1u);
        if (c.message.empty()) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            // Only the beginning is compared, since some messages go on with more lines, such as
            // the path of the file.
            EXPECT_TRUE(ui.messages[0].text.starts_with(c.message)) << toUtf8(ui.lastMessage());
        }
        EXPECT_EQ(destNames(), (std::vector<std::string>{"UY-A.JRA", "ZO-111.JRA"}));
        EXPECT_EQ(test::readBytes(dest / "UY-A.JRA"), "old meeting\r\n");
        EXPECT_EQ(test::readBytes(dest / "ZO-111.JRA"), "old race\r\n");
    }
}

// An odds file that the client is still writing is waited for and read
// again, as in a refresh; the user's time at the selection is not the run's.
TEST_F(RunFixture, AHalfWrittenOddsFileIsWaitedForAndTheTimeIsTheRunsOwn) {
    // Four meetings, so that the selection opens and its time can be told from the run's.
    ASSERT_TRUE(sample::writeSampleFolder(source, {sample::Layout::Spat4, 4, 1, 1}));
    const std::string zo = test::readBytes(source / "ZO2601.pat");
    test::writeBytes(source / "ZO2601.pat", zo.substr(0, 100));
    int sleeps = 0;
    RunControl control = test::instantControl();
    // In place of sleeping, the second wait completes the file, as the client would. The run must
    // therefore find it cut short, wait twice and read it whole, which the count of two and the
    // empty warnings confirm.
    control.retry.sleep = [&](std::chrono::milliseconds) {
        if (++sleeps == 2)
            test::writeBytes(source / "ZO2601.pat", zo);
    };
    run.setControl(control);
    struct SlowChoice : ScriptedInterface {
        std::optional<std::vector<int>> chooseMeetings(const std::vector<Text>& lines) override {
            // The selection alone takes at least 300 ms, so an elapsed time below that can only
            // come from leaving it out.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return ScriptedInterface::chooseMeetings(lines);
        }
    } slow;
    slow.choiceAnswer = std::vector<int>{0};
    EXPECT_EQ(run.runConversion(slow), RunOutcome::Converted) << toUtf8(slow.lastMessage());
    EXPECT_EQ(sleeps, 2);
    EXPECT_TRUE(run.lastWarnings().empty());
    EXPECT_LT(run.lastElapsed(), std::chrono::milliseconds(300));
}

TEST_F(RunFixture, OtherKindsArePassedOverInTheScan) {
    guideline("UY-1.pat", "26");
    // Each of these holds a single byte, which would be refused if the scan took it for a
    // guideline; the run converts, so they were passed over.
    for (const char* name : {"JO0101.pat", "AB.pat", "x.txt"})
        test::writeBytes(source / name, "x");
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Converted);
    EXPECT_EQ(destNames(), std::vector<std::string>{"UY-A.JRA"});
}

} // namespace
} // namespace oddsconv
