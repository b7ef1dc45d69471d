/*
 * Tests the dialog that asks which meetings to convert. The fixture writes five source files, and
 * convert() installs a script before it presses the button that starts the run. The script gets
 * the open dialog, marks lines and closes it; the run then writes up to three files, UY-A to UY-C,
 * or ends without any. Tests read those files, the recorded message boxes and the run's outcome.
 * The last test installs no script and goes through the real modal dialog.
 */
#include "win32/fm_uy.hpp"

#include "win32/control_ids.hpp"
#include "win32/layout.hpp"
#include "win32/window_interface.hpp"
#include "win32_fixture.hpp"

namespace oddsconv::test {
namespace {

using win32::FmUY;

// The five meetings of the source folder, in table order: the files list as
// UY-1 to UY-5, each with its own date and venue.
const char* const kVenues[] = {"26", "56", "57", "61", "62"};

class FmUYTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        source_ = makeFolder("source");
        dest_ = makeFolder("dest");
        for (int i = 0; i < 5; ++i) {
            Guideline guideline;
            // The day ends in the file's number, so a date found later tells which source was
            // converted: list position 3 is UY-4 with 20261204. One digit is appended, so the
            // pattern holds up to nine files.
            guideline.date = "2026120" + std::to_string(i + 1);
            guideline.venue = kVenues[i];
            writeBytes(source_ / ("UY-" + std::to_string(i + 1) + ".pat"), guideline.bytes());
        }
        // Written before start(), because the window takes its source and destination folders from
        // the settings it loads.
        writeSettings({textOf(source_), textOf(dest_), U"", U""}, 1);
        window_ = start();
    }
    void TearDown() override {
        SendMessageW(window_->hwnd(), WM_CLOSE, 0, 0);
        window_.reset();
        Win32Test::TearDown();
    }

    // Runs the conversion; the script works the dialog instead of a person.
    void convert(win32::WindowInterface::DialogRunner script) {
        // The scripts capture locals of the test by reference, and results are read straight after
        // this call, so the run has to be finished when click returns.
        window_->windowInterface().setDialogRunner(std::move(script));
        click(window_->command1(0));
    }

    // A click with the mouse on a line, which marks or unmarks it.
    static void clickLine(const FmUY& dialog, int position) {
        RECT item{};
        SendMessageW(dialog.list1(), LB_GETITEMRECT, static_cast<WPARAM>(position),
                     reinterpret_cast<LPARAM>(&item));
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(dialog.list1(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(dialog.list1(), WM_LBUTTONUP, 0, at);
    }

    static std::vector<int> marks(const FmUY& dialog) {
        std::vector<int> marked;
        const auto count = SendMessageW(dialog.list1(), LB_GETCOUNT, 0, 0);
        for (int p = 0; p < count; ++p) {
            // LB_GETSEL gives a positive value for a marked line, 0 for an unmarked one and
            // LB_ERR, which is -1, on failure.
            if (SendMessageW(dialog.list1(), LB_GETSEL, static_cast<WPARAM>(p), 0) > 0)
                marked.push_back(p);
        }
        return marked;
    }

    static Text line(const FmUY& dialog, int position) {
        const auto length =
            SendMessageW(dialog.list1(), LB_GETTEXTLEN, static_cast<WPARAM>(position), 0);
        // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, hence one more
        // character here and the cut back to length afterwards.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(dialog.list1(), LB_GETTEXT, static_cast<WPARAM>(position),
                     reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return win32::textOf(text);
    }

    // The meeting date at the start of a meeting file, or "" when missing.
    std::string meetingDate(const char* slot) const {
        const auto path = dest_ / (std::string("UY-") + slot + ".JRA");
        return std::filesystem::exists(path) ? readBytes(path).substr(0, 8) : std::string();
    }

    std::filesystem::path source_;
    std::filesystem::path dest_;
    std::unique_ptr<win32::FmMain> window_;
};

TEST_F(FmUYTest, ListsOneLinePerMeetingInTableOrder) {
    std::vector<Text> lines;
    Text caption, label;
    DWORD listStyle = 0;
    // Values are copied out while the dialog exists and asserted after the run, because a failed
    // ASSERT inside the script would leave just the script and not the test.
    convert([&](FmUY& dialog) {
        caption = textOfWindow(dialog.hwnd());
        label = textOfWindow(dialog.label1());
        listStyle = static_cast<DWORD>(GetWindowLongPtrW(dialog.list1(), GWL_STYLE));
        for (int p = 0; p < SendMessageW(dialog.list1(), LB_GETCOUNT, 0, 0); ++p)
            lines.push_back(line(dialog, p));
        EXPECT_TRUE(marks(dialog).empty());
        EXPECT_GE(clientSize(dialog.hwnd()).cx, 159); // 2385 twips, or what the label needs
        EXPECT_EQ(clientSize(dialog.hwnd()).cy, 182);
        SendMessageW(dialog.hwnd(), WM_CLOSE, 0, 0);
    });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], U"[ 26 ]  名古");
    EXPECT_EQ(lines[4], U"[ 62 ]  川崎");
    EXPECT_EQ(caption, U"投票要項の選択");
    EXPECT_EQ(label, U"変換する開催を３場まで選択");
    // With this style a plain click toggles its line and leaves the other marks alone, which the
    // tests that click several lines rely on.
    EXPECT_NE(listStyle & LBS_MULTIPLESEL, 0u);
}

// The caption of the label whole, with the label's left margin on its right
// too, in the font of the label.
void expectLabelWhole(const FmUY& dialog) {
    HWND label = dialog.label1();
    const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    const int caption = win32::textWidth(label, font);
    const POINT at = placeInParent(label);
    // A measured width of 0 would let the checks below pass without proving anything.
    EXPECT_GT(caption, 0);
    EXPECT_GE(clientSize(label).cx, caption);
    // With a left margin of 8 and a caption of 150, for example, the client area must be at least
    // 8 + 150 + 8 = 166 wide.
    EXPECT_LE(at.x + caption + at.x, clientSize(dialog.hwnd()).cx)
        << caption << " in " << clientSize(dialog.hwnd()).cx;
}

TEST_F(FmUYTest, OpensCentredOnTheMainWindowWithItsLabelWholeAtEveryDpi) {
    SetWindowPos(window_->hwnd(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    convert([&](FmUY& dialog) {
        RECT own{};
        RECT main{};
        GetWindowRect(dialog.hwnd(), &own);
        GetWindowRect(window_->hwnd(), &main);
        // left + right is twice the horizontal centre, so a difference of 2 lets the centres lie
        // one pixel apart.
        EXPECT_LE(std::abs((own.left + own.right) - (main.left + main.right)), 2);
        EXPECT_LE(std::abs((own.top + own.bottom) - (main.top + main.bottom)), 2);
        expectLabelWhole(dialog);

        // The suggested rectangle keeps the old size, so the room the label needs at 192 DPI has
        // to come from the dialog itself. The list's width below is 2055 × 192 / 1440 = 274.
        RECT suggested = own;
        SendMessageW(dialog.hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                     reinterpret_cast<LPARAM>(&suggested));
        expectLabelWhole(dialog);
        RECT list{};
        GetWindowRect(dialog.list1(), &list);
        EXPECT_EQ(list.right - list.left, 274); // 2055 twips at 192 DPI
        SendMessageW(dialog.hwnd(), WM_CLOSE, 0, 0);
    });
}

TEST_F(FmUYTest, MarkedMeetingsAreConvertedInListOrder) {
    struct Case {
        std::vector<int> clicks;        // a second click on a line unmarks it
        std::vector<std::string> dates; // dates of UY-A, UY-B, UY-C
    };
    // Slots follow list position and not click order: clicks 4, 1, 3 put positions 1, 3, 4 in A,
    // B, C. In the last row 0 is clicked twice, so 2 and 4 remain and C stays empty.
    const Case cases[] = {
        {{4, 1, 3}, {"20261202", "20261204", "20261205"}},
        {{2}, {"20261203", "", ""}},
        {{0, 2, 0, 4}, {"20261203", "20261205", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.clicks));
        // Files of the previous row must go, or a slot expected to be empty would still show its
        // old date.
        for (const char* slot : {"A", "B", "C"})
            std::filesystem::remove(dest_ / (std::string("UY-") + slot + ".JRA"));
        boxes.shown.clear();
        bool closedByOk = false;
        convert([&](FmUY& dialog) {
            for (const int p : c.clicks)
                clickLine(dialog, p);
            click(dialog.command1());
            closedByOk = !dialog.isOpen();
        });
        EXPECT_TRUE(closedByOk);
        EXPECT_EQ(meetingDate("A"), c.dates[0]);
        EXPECT_EQ(meetingDate("B"), c.dates[1]);
        EXPECT_EQ(meetingDate("C"), c.dates[2]);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().text, U"変換しました。");
        EXPECT_EQ(window_->lastRunOutcome(), RunOutcome::Converted);
    }
}

TEST_F(FmUYTest, NoneOrFourMarkedIsRefusedWithTheTitleAndTheDialogStaysOpenWithItsMarks) {
    const Text refusal = U"変換する開催を３場まで選択してください。";
    convert([&](FmUY& dialog) {
        click(dialog.command1());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(dialog.isOpen());

        for (const int p : {0, 1, 3, 4})
            clickLine(dialog, p);
        click(dialog.command1());
        ASSERT_EQ(boxes.shown.size(), 2u);
        for (const MessageRequest& shown : boxes.shown) {
            EXPECT_EQ(shown.text, refusal);
            EXPECT_EQ(shown.icon, MessageIcon::Error);
            EXPECT_EQ(shown.buttons, MessageButtons::Ok);
            EXPECT_EQ(shown.title, Text(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));
        }
        EXPECT_TRUE(dialog.isOpen());
        EXPECT_EQ(marks(dialog), (std::vector<int>{0, 1, 3, 4}));
        EXPECT_FALSE(dialog.choice().has_value());
        EXPECT_FALSE(std::filesystem::exists(dest_ / "UY-A.JRA"));

        // Three marks remain, at 1, 3 and 4, so the same dialog now accepts them.
        clickLine(dialog, 0); // unmark the first
        SetFocus(dialog.list1());
        pressKey(VK_RETURN); // Enter is OK
        EXPECT_FALSE(dialog.isOpen());
    });
    EXPECT_EQ(meetingDate("A"), "20261202");
    EXPECT_EQ(meetingDate("B"), "20261204");
    EXPECT_EQ(meetingDate("C"), "20261205");
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown.back().text, U"変換しました。");
}

TEST_F(FmUYTest, TheCloseBoxEndsTheRunWithoutMessageOrFile) {
    enum class Way { CloseBox, Escape };
    for (const Way way : {Way::CloseBox, Way::Escape}) {
        SCOPED_TRACE(static_cast<int>(way));
        convert([&](FmUY& dialog) {
            // One marked line would be a valid choice, so the empty destination shows that closing
            // discards the mark.
            clickLine(dialog, 1);
            if (way == Way::CloseBox) {
                SendMessageW(dialog.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
            } else {
                SetFocus(dialog.list1());
                pressKey(VK_ESCAPE);
            }
            EXPECT_FALSE(dialog.isOpen());
        });
        EXPECT_TRUE(boxes.shown.empty()) << ::testing::PrintToString(boxes.texts());
        EXPECT_TRUE(std::filesystem::is_empty(dest_));
        EXPECT_EQ(window_->lastRunOutcome(), RunOutcome::ChoiceClosed);
    }
}

// The dialog as the program runs it: modal over the main window, which takes
// no input until a valid OK has closed it and the run has ended.
TEST_F(FmUYTest, TheModalDialogHoldsTheMainWindowUntilItCloses) {
    bool ownerDisabled = false;
    HWND shown = nullptr;
    // Set up before the click, because the click does not return while the modal dialog is up.
    whenIdle([&] {
        shown = FindWindowW(win32::kFmUYClass, nullptr);
        ASSERT_NE(shown, nullptr);
        ownerDisabled = !IsWindowEnabled(window_->hwnd());
        HWND list = GetDlgItem(shown, win32::kList1);
        // LB_SETSEL takes the state in wParam and the line in lParam, whereas LB_GETSEL takes its
        // line in wParam.
        for (const WPARAM p : {1u, 3u, 4u})
            SendMessageW(list, LB_SETSEL, TRUE, static_cast<LPARAM>(p));
        // Posted and not sent, so the callback can return before OK closes the dialog.
        PostMessageW(GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
    });
    click(window_->command1(0)); // returns when the run has ended
    EXPECT_NE(shown, nullptr);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(window_->hwnd()));
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_EQ(meetingDate("A"), "20261202");
    EXPECT_EQ(meetingDate("C"), "20261205");
    EXPECT_EQ(window_->lastRunOutcome(), RunOutcome::Converted);
}

} // namespace
} // namespace oddsconv::test
