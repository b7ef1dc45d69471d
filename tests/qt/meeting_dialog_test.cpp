// The Qt meeting selection dialog: its lines, prompt and size, and its list,
// OK, Esc and close box worked with the mouse and the keys.
#include "qt/meeting_dialog.hpp"

#include "frontend/meeting_dialog_form.hpp"
#include "qt/qt_text.hpp"
#include "qt/twips.hpp"
#include "qt_fixture.hpp"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace oddsconv::test {
namespace {

using qt::MeetingDialog;
using qt::toQString;
using qt::twips;

// Runs a conversion that has to ask which meetings to convert, and answers the question from a
// script instead of a person. Each test hands convert() a function that receives the dialog, shows
// it, clicks its lines or keys, and closes it. That function runs inside the button's click, so
// locals it captures by reference are filled in by the time convert() returns. The checks that
// follow look at those locals, the message boxes, the destination folder and the outcome of the
// run.
class MeetingDialogTest : public FiveMeetingsTest<QtWindowTest> {
protected:
    void SetUp() override {
        FiveMeetingsTest::SetUp();
        window_ = start();
    }
    void TearDown() override {
        window_->close();
        window_.reset();
        FiveMeetingsTest::TearDown();
    }

    // Runs the conversion; the script works the dialog instead of a person.
    void convert(qt::WindowInterface::DialogRunner script) {
        // The runner must be in place before the click, because the click starts the conversion at
        // once and returns after it has ended.
        window_->windowInterface().setDialogRunner(std::move(script));
        window_->convertButton(Pane::Spat4)->click();
    }

    // Positions count from 0 in list order. The click goes to the viewport, whose coordinates
    // visualItemRect uses.
    static void clickLine(MeetingDialog& dialog, int position) {
        QListWidget* list = dialog.list();
        const QRect line = list->visualItemRect(list->item(position));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
    }
    // Does not expect the dialog to close, since OK with nothing marked leaves it open.
    static void pressOk(MeetingDialog& dialog) {
        QTest::mouseClick(dialog.control(ControlRole::MeetingOk), Qt::LeftButton);
    }

    std::unique_ptr<qt::MainWindow> window_;
};

TEST_F(MeetingDialogTest, ListsOneLinePerMeetingInTableOrder) {
    std::vector<QString> lines;
    QString caption;
    QString prompt;
    // Texts are copied out so that they can be compared after the run; closing the dialog at the
    // end finishes the script without a choice.
    convert([&](MeetingDialog& dialog) {
        dialog.show();
        caption = dialog.windowTitle();
        prompt = static_cast<QLabel*>(dialog.control(ControlRole::MeetingPrompt))->text();
        for (int p = 0; p < dialog.list()->count(); ++p) {
            lines.push_back(dialog.list()->item(p)->text());
            EXPECT_FALSE(dialog.list()->item(p)->isSelected());
        }
        dialog.close();
    });
    // An ASSERT, because the lines below index up to lines[4].
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], toQString(U"[ 26 ]  名古"));
    EXPECT_EQ(lines[4], toQString(U"[ 62 ]  川崎"));
    EXPECT_EQ(caption, toQString(U"投票要項の選択"));
    EXPECT_EQ(prompt, toQString(U"変換する開催を３場まで選択"));
}

TEST_F(MeetingDialogTest, OpensCentredOnTheMainWindowWithItsLabelWhole) {
    window_->move(40, 30);
    // The font is set for the whole application, so it is kept here and put back at the end. The
    // checks in between are EXPECTs, which do not leave the test early and skip that.
    const QFont before = QApplication::font();
    const WindowForm& form = meetingDialogForm();
    // The window's font, and a larger one (a screen of more dots per inch).
    for (const int points : {9, 14}) {
        SCOPED_TRACE(points);
        QFont font = before;
        font.setPointSize(points);
        QApplication::setFont(font);
        convert([&](MeetingDialog& dialog) {
            dialog.show();
            const QPoint centre = dialog.frameGeometry().center();
            const QPoint mainCentre = window_->frameGeometry().center();
            // One pixel of slack covers the rounding of a centre when a width or height is even in
            // one window and odd in the other.
            EXPECT_LE(std::abs(centre.x() - mainCentre.x()), 1);
            EXPECT_LE(std::abs(centre.y() - mainCentre.y()), 1);

            // The form's size at least, and the caption whole, with the
            // label's left margin on its right too.
            auto* label = static_cast<QLabel*>(dialog.control(ControlRole::MeetingPrompt));
            const int caption = label->fontMetrics().horizontalAdvance(label->text());
            EXPECT_GE(dialog.width(), twips(form.clientWidth));
            // A larger font may widen the dialog but not change its height, and the list keeps its
            // place and size from the form.
            EXPECT_EQ(dialog.height(), twips(form.clientHeight));
            EXPECT_GE(label->width(), std::max(caption, twips(4140)));
            // The left margin is counted twice: a label at x = 8 with a caption 200 pixels wide
            // needs a dialog of at least 216.
            EXPECT_LE(label->x() + caption + label->x(), dialog.width())
                << caption << " in " << dialog.width();
            EXPECT_EQ(dialog.list()->geometry(),
                      qt::twipsRect(form.control(ControlRole::MeetingList).rect));
            dialog.close();
        });
    }
    QApplication::setFont(before);
}

// Clicks mark and unmark lines; OK converts the marked in list order, and
// refuses none with the dialog left open.
TEST_F(MeetingDialogTest, ClicksMarkTheLinesAndOkConvertsThemInListOrder) {
    bool refusedAndOpen = false;
    bool closedByOk = false;
    convert([&](MeetingDialog& dialog) {
        dialog.show();
        pressOk(dialog);
        refusedAndOpen = boxes.shown.size() == 1 && dialog.isVisible();
        // The second click on 0 unmarks it, leaving 1, 3 and 4 marked. Four lines are marked for a
        // moment before that, so the limit of three must not block a click. The clicks came as 4,
        // 1, 3, but the dates come out in list order, ending in 02, 04 and 05.
        for (const int p : {4, 0, 1, 3, 0})
            clickLine(dialog, p);
        pressOk(dialog);
        closedByOk = !dialog.isVisible();
    });
    EXPECT_TRUE(refusedAndOpen);
    // front() and back() on an empty list are undefined, so the test stops here if no box was
    // shown.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.front().text, Text(U"変換する開催を３場まで選択してください。"));
    EXPECT_TRUE(closedByOk);
    EXPECT_EQ(meetingDates(), (std::vector<std::string>{"20261202", "20261204", "20261205"}));
    EXPECT_EQ(boxes.shown.back().text, U"変換しました。");
    EXPECT_EQ(window_->logic().lastRunOutcome(), RunOutcome::Converted);
}

TEST_F(MeetingDialogTest, TheCloseBoxAndEscEndTheRunWithoutMessageOrFile) {
    enum class Way { CloseBox, Escape };
    for (const Way way : {Way::CloseBox, Way::Escape}) {
        SCOPED_TRACE(static_cast<int>(way));
        convert([&](MeetingDialog& dialog) {
            dialog.show();
            // One line is marked first, so a run that wrongly took the closing for OK would have a
            // meeting to convert and would leave a file or a message.
            clickLine(dialog, 1);
            if (way == Way::CloseBox)
                dialog.close();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_TRUE(boxes.shown.empty()) << ::testing::PrintToString(boxes.texts());
        EXPECT_TRUE(std::filesystem::is_empty(dest_));
        // The same window serves both passes, and the outcome tells a closed dialog apart from a
        // finished conversion.
        EXPECT_EQ(window_->logic().lastRunOutcome(), RunOutcome::ChoiceClosed);
    }
}

} // namespace
} // namespace oddsconv::test
