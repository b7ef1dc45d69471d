/*
 * Drives the dialog that chooses which meetings to convert, from within a real conversion started
 * in the main window. SetUp lays out five guidelines and saved settings, and convert() hands the
 * window a script that receives the open dialog. Marks, captions and visibility are read inside
 * the script, while the written files and the run's outcome are checked once convert() has
 * returned. The message boxes are recorded in the shared list, which the script and the test body
 * both read.
 */
#include "ui/fm_uy.hpp"

#include "ui/qt_text.hpp"
#include "ui/twips.hpp"
#include "ui/window_interface.hpp"
#include "ui_fixture.hpp"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace oddsconv::test {
namespace {

// The five meetings of the source folder, in table order: the files list as
// UY-1 to UY-5, each with its own date and venue.
const char* const kVenues[] = {"26", "56", "57", "61", "62"};

class FmUYTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        source_ = makeFolder("source");
        dest_ = makeFolder("dest");
        // With i = 0 this writes UY-1.pat, dated 20261201 for venue 26. Since no two dates are
        // alike, the date in an output file tells which meeting went into it.
        for (int i = 0; i < 5; ++i) {
            Guideline guideline;
            guideline.date = "2026120" + std::to_string(i + 1);
            guideline.venue = kVenues[i];
            writeBytes(source_ / ("UY-" + std::to_string(i + 1) + ".pat"), guideline.bytes());
        }
        // Has to come before start(), which opens the window from these settings. Mode 1 shows the
        // SPAT4 pane, whose button convert() presses; the two D-net folders stay empty.
        writeSettings({textOf(source_), textOf(dest_), U"", U""}, 1);
        window_ = start();
    }
    void TearDown() override {
        // The window goes before the base TearDown, which runs the remaining deferred deletions
        // and then leaves the temporary folder.
        window_->close();
        window_.reset();
        UiTest::TearDown();
    }

    // Runs the conversion; the script works the dialog instead of a person.
    void convert(WindowInterface::DialogRunner script) {
        window_->windowInterface().setDialogRunner(std::move(script));
        // The click returns only when the run is over, so the script must be set first, and the
        // tests can check the results straight after convert().
        window_->command1(0)->click();
    }

    static void clickLine(FmUY& dialog, int position) {
        QListWidget* list = dialog.list1();
        // The rectangle is in the viewport's coordinates, so the click is sent to the viewport and
        // not to the list. Show the dialog first, as the tests do, so that the lines are laid out.
        const QRect line = list->visualItemRect(list->item(position));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
    }

    static std::vector<int> marks(const FmUY& dialog) {
        std::vector<int> marked;
        for (int p = 0; p < dialog.list1()->count(); ++p) {
            if (dialog.list1()->item(p)->isSelected())
                marked.push_back(p);
        }
        return marked;
    }

    // The meeting date at the start of a meeting file, or "" when missing.
    std::string meetingDate(const char* slot) const {
        const auto path = dest_ / (std::string("UY-") + slot + ".JRA");
        return std::filesystem::exists(path) ? readBytes(path).substr(0, 8) : std::string();
    }

    std::filesystem::path source_;
    std::filesystem::path dest_;
    std::unique_ptr<FmMain> window_;
};

TEST_F(FmUYTest, ListsOneLinePerMeetingInTableOrder) {
    std::vector<QString> lines;
    QString caption;
    convert([&](FmUY& dialog) {
        dialog.show();
        caption = dialog.windowTitle();
        for (int p = 0; p < dialog.list1()->count(); ++p)
            lines.push_back(dialog.list1()->item(p)->text());
        EXPECT_TRUE(marks(dialog).empty());
        dialog.close();
    });
    // Stops here on a wrong count, as the lines below index up to 4.
    ASSERT_EQ(lines.size(), 5u);
    // The venue code comes first, then the name in two characters: 名古屋 is shown as 名古.
    EXPECT_EQ(lines[0], toQString(U"[ 26 ]  名古"));
    EXPECT_EQ(lines[4], toQString(U"[ 62 ]  川崎"));
    EXPECT_EQ(caption, toQString(U"投票要項の選択"));
}

TEST_F(FmUYTest, OpensCentredOnTheMainWindowWithItsLabelWhole) {
    // Moved to a place of its own, so that a dialog centred on the screen would not pass by
    // chance.
    window_->move(40, 30);
    const QFont before = QApplication::font();
    // The window's font, and a larger one (a screen of more dots per inch).
    for (const int points : {9, 14}) {
        SCOPED_TRACE(points);
        QFont font = before;
        font.setPointSize(points);
        QApplication::setFont(font);
        convert([&](FmUY& dialog) {
            dialog.show();
            const QPoint centre = dialog.frameGeometry().center();
            const QPoint mainCentre = window_->frameGeometry().center();
            // One pixel is allowed, because halving an odd difference in size has to round.
            EXPECT_LE(std::abs(centre.x() - mainCentre.x()), 1);
            EXPECT_LE(std::abs(centre.y() - mainCentre.y()), 1);

            // The layout's size at least, and the caption whole, with the
            // label's left margin on its right too.
            QLabel* label = dialog.label1();
            const int caption = label->fontMetrics().horizontalAdvance(label->text());
            EXPECT_GE(dialog.width(), twips(2385));
            // The height is exact while the width is only a lower bound: a larger font may widen
            // the dialog but not make it taller.
            EXPECT_EQ(dialog.height(), twips(2730));
            // The label's 4140 twips exceed the 2385 of the dialog's least width, so the label may
            // reach past the edge. The next check therefore measures the caption's text and not
            // the label.
            EXPECT_GE(label->width(), std::max(caption, twips(4140)));
            EXPECT_LE(label->x() + caption + label->x(), dialog.width())
                << caption << " in " << dialog.width();
            dialog.close();
        });
    }
    // The font belongs to the whole application and would otherwise carry over into later tests.
    QApplication::setFont(before);
}

TEST_F(FmUYTest, MarkedMeetingsAreConvertedInListOrder) {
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
        for (const char* slot : {"A", "B", "C"})
            std::filesystem::remove(dest_ / (std::string("UY-") + slot + ".JRA"));
        boxes.shown.clear();
        bool closedByOk = false;
        convert([&](FmUY& dialog) {
            dialog.show();
            for (const int p : c.clicks)
                clickLine(dialog, p);
            QTest::mouseClick(dialog.command1(), Qt::LeftButton);
            // Read inside the script, the only place where the dialog is at hand.
            closedByOk = !dialog.isVisible();
        });
        EXPECT_TRUE(closedByOk);
        EXPECT_EQ(meetingDate("A"), c.dates[0]);
        EXPECT_EQ(meetingDate("B"), c.dates[1]);
        EXPECT_EQ(meetingDate("C"), c.dates[2]);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().text, toQString(U"変換しました。"));
        EXPECT_EQ(window_->lastRunOutcome(), RunOutcome::Converted);
    }
}

TEST_F(FmUYTest, NoneOrFourMarkedIsRefusedAndTheDialogStaysOpenWithItsMarks) {
    const QString refusal = toQString(U"変換する開催を３場まで選択してください。");
    convert([&](FmUY& dialog) {
        dialog.show();
        QTest::mouseClick(dialog.command1(), Qt::LeftButton);
        // A failed ASSERT leaves only this lambda; the checks after convert() still run.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(dialog.isVisible());

        for (const int p : {0, 1, 3, 4})
            clickLine(dialog, p);
        QTest::mouseClick(dialog.command1(), Qt::LeftButton);
        ASSERT_EQ(boxes.shown.size(), 2u);
        for (const MessageRequest& shown : boxes.shown) {
            EXPECT_EQ(shown.text, refusal);
            EXPECT_EQ(shown.icon, MessageIcon::Error);
            EXPECT_EQ(shown.buttons, MessageButtons::Ok);
            EXPECT_EQ(shown.title, toQString(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));
        }
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(marks(dialog), (std::vector<int>{0, 1, 3, 4}));
        EXPECT_FALSE(dialog.choice().has_value());
        EXPECT_FALSE(std::filesystem::exists(dest_ / "UY-A.JRA"));

        // Leaves 1, 3 and 4, just the three that are allowed, so the same dialog now accepts them.
        clickLine(dialog, 0); // unmark the first
        QTest::mouseClick(dialog.command1(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(meetingDate("A"), "20261202");
    EXPECT_EQ(meetingDate("B"), "20261204");
    EXPECT_EQ(meetingDate("C"), "20261205");
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown.back().text, toQString(U"変換しました。"));
}

TEST_F(FmUYTest, TheCloseBoxEndsTheRunWithoutMessageOrFile) {
    enum class Way { CloseBox, Escape };
    for (const Way way : {Way::CloseBox, Way::Escape}) {
        SCOPED_TRACE(static_cast<int>(way));
        convert([&](FmUY& dialog) {
            dialog.show();
            // One line is marked, so that OK would have been accepted: closing must drop the mark
            // and not convert it.
            clickLine(dialog, 1);
            if (way == Way::CloseBox)
                dialog.close();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_TRUE(boxes.shown.empty()) << ::testing::PrintToString(boxes.texts());
        EXPECT_TRUE(std::filesystem::is_empty(dest_));
        EXPECT_EQ(window_->lastRunOutcome(), RunOutcome::ChoiceClosed);
    }
}

} // namespace
} // namespace oddsconv::test
