// The meeting selection dialog of a run of more than three meetings, on
// windows without a toolkit: its lines, the choice rule of its OK, and its
// close box.
#include "fake_windows.hpp"
#include "support/window_test.hpp"

#include <gtest/gtest.h>

namespace oddsconv::test {
namespace {

// The window sits in an optional so that it is built in SetUp, after the base SetUp has run, and
// not together with the fixture. A test hands convert a script that works the dialog, then reads
// the boxes, the files and the run's outcome once convert returns.
class MeetingDialogTest : public FiveMeetingsTest<WindowTest> {
protected:
    void SetUp() override {
        FiveMeetingsTest::SetUp();
        window_.emplace();
    }

    // Runs the conversion; the script works the dialog instead of a person.
    void convert(FakeMainWindow::Interface::DialogRunner script) {
        // The runner has to be set before the press, since the dialog opens and closes inside
        // convertPressed: locals that a script captures by reference are filled by the time
        // convert returns.
        window_->interface.setDialogRunner(std::move(script));
        window_->presenter().convertPressed(Pane::Spat4);
    }
    FakeBoxes& boxes() { return window_->boxes; }

    std::optional<FakeMainWindow> window_;
};

TEST_F(MeetingDialogTest, ListsOneLinePerMeetingInTableOrderWithNoneMarked) {
    std::vector<Text> lines;
    convert([&](FakeMeetingDialog& dialog) {
        lines = dialog.lines;
        EXPECT_FALSE(dialog.choice());
        dialog.closeBox();
    });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], U"[ 26 ]  名古");
    EXPECT_EQ(lines[4], U"[ 62 ]  川崎");
}

TEST_F(MeetingDialogTest, MarkedMeetingsAreConvertedInListOrder) {
    struct Case {
        std::vector<int> clicks;        // a second click on a line unmarks it
        std::vector<std::string> dates; // dates of UY-A, UY-B, UY-C
    };
    const Case cases[] = {
        {{4, 1, 3}, {"20261202", "20261204", "20261205"}},
        {{2}, {"20261203", "", ""}},
        {{0, 2, 0, 4}, {"20261203", "20261205", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.clicks));
        // Files of an earlier case must not pass for this one's: {2} fills only UY-A, and a UY-B
        // left from {4, 1, 3} would spoil its empty date.
        for (const char* slot : {"A", "B", "C"})
            std::filesystem::remove(dest_ / (std::string("UY-") + slot + ".JRA"));
        boxes().shown.clear();
        bool closedByOk = false;
        convert([&](FakeMeetingDialog& dialog) {
            for (const int p : c.clicks)
                dialog.click(p);
            dialog.pressOk();
            closedByOk = !dialog.open;
        });
        EXPECT_TRUE(closedByOk);
        EXPECT_EQ(meetingDates(), c.dates);
        ASSERT_FALSE(boxes().shown.empty());
        EXPECT_EQ(boxes().shown.back().text, U"変換しました。");
        EXPECT_EQ(window_->logic().lastRunOutcome(), RunOutcome::Converted);
    }
}

TEST_F(MeetingDialogTest, NoneOrFourMarkedIsRefusedWithTheTitleAndTheDialogStaysOpenWithItsMarks) {
    const Text refusal = U"変換する開催を３場まで選択してください。";
    convert([&](FakeMeetingDialog& dialog) {
        dialog.pressOk();
        ASSERT_EQ(boxes().shown.size(), 1u);
        EXPECT_TRUE(dialog.open);

        // Four marks are one above the limit. The clicks themselves are accepted, and the refusal
        // comes only with OK.
        for (const int p : {0, 1, 3, 4})
            dialog.click(p);
        dialog.pressOk();
        ASSERT_EQ(boxes().shown.size(), 2u);
        for (const MessageRequest& shown : boxes().shown) {
            EXPECT_EQ(shown.text, refusal);
            EXPECT_EQ(shown.icon, MessageIcon::Error);
            EXPECT_EQ(shown.buttons, MessageButtons::Ok);
            EXPECT_EQ(shown.title, Text(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));
        }
        EXPECT_TRUE(dialog.open);
        EXPECT_EQ(dialog.marks, (std::set<int>{0, 1, 3, 4}));
        EXPECT_FALSE(dialog.choice().has_value());
        EXPECT_FALSE(std::filesystem::exists(dest_ / "UY-A.JRA"));

        dialog.click(0); // unmark the first
        dialog.pressOk();
        EXPECT_FALSE(dialog.open);
    });
    EXPECT_EQ(meetingDates(), (std::vector<std::string>{"20261202", "20261204", "20261205"}));
    ASSERT_EQ(boxes().shown.size(), 3u);
    EXPECT_EQ(boxes().shown.back().text, U"変換しました。");
}

TEST_F(MeetingDialogTest, TheCloseBoxEndsTheRunWithoutMessageOrFile) {
    convert([&](FakeMeetingDialog& dialog) {
        // A mark is set first, so that a close box taken for OK would show up as a converted
        // meeting.
        dialog.click(1);
        dialog.closeBox();
    });
    EXPECT_TRUE(boxes().shown.empty()) << ::testing::PrintToString(boxes().texts());
    EXPECT_TRUE(std::filesystem::is_empty(dest_));
    EXPECT_EQ(window_->logic().lastRunOutcome(), RunOutcome::ChoiceClosed);
}

} // namespace
} // namespace oddsconv::test
