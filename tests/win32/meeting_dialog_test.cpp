// The Win32 meeting selection dialog: its lines and style, its size at every
// DPI, and its list, OK, Enter, Esc and close box; modal over the main window.
#include "win32/meeting_dialog.hpp"

#include "win32/layout.hpp"
#include "win32_fixture.hpp"

namespace oddsconv::test {
namespace {

using win32::MeetingDialog;

class MeetingDialogTest : public FiveMeetingsTest<Win32WindowTest> {
protected:
    void SetUp() override {
        FiveMeetingsTest::SetUp();
        window_ = start();
    }
    void TearDown() override {
        SendMessageW(window_->hwnd(), WM_CLOSE, 0, 0);
        window_.reset();
        FiveMeetingsTest::TearDown();
    }

    // Runs the conversion; the script works the dialog instead of a person.
    void convert(win32::WindowInterface::DialogRunner script) {
        window_->windowInterface().setDialogRunner(std::move(script));
        click(window_->convertButton(Pane::Spat4));
    }

    // A click with the mouse on a line, which marks or unmarks it.
    static void clickLine(const MeetingDialog& dialog, int position) {
        RECT item{};
        SendMessageW(dialog.list(), LB_GETITEMRECT, static_cast<WPARAM>(position),
                     reinterpret_cast<LPARAM>(&item));
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(dialog.list(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(dialog.list(), WM_LBUTTONUP, 0, at);
    }

    static Text line(const MeetingDialog& dialog, int position) {
        const auto length =
            SendMessageW(dialog.list(), LB_GETTEXTLEN, static_cast<WPARAM>(position), 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(dialog.list(), LB_GETTEXT, static_cast<WPARAM>(position),
                     reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return win32::textOf(text);
    }

    std::unique_ptr<win32::MainWindow> window_;
};

TEST_F(MeetingDialogTest, ListsOneLinePerMeetingInTableOrder) {
    std::vector<Text> lines;
    Text caption, label;
    DWORD listStyle = 0;
    LRESULT marked = -1;
    convert([&](MeetingDialog& dialog) {
        caption = textOfWindow(dialog.hwnd());
        label = textOfWindow(dialog.control(ControlRole::MeetingPrompt));
        listStyle = static_cast<DWORD>(GetWindowLongPtrW(dialog.list(), GWL_STYLE));
        for (int p = 0; p < SendMessageW(dialog.list(), LB_GETCOUNT, 0, 0); ++p)
            lines.push_back(line(dialog, p));
        marked = SendMessageW(dialog.list(), LB_GETSELCOUNT, 0, 0);
        EXPECT_GE(clientSize(dialog.hwnd()).cx, 159); // 2385 twips, or what the label needs
        EXPECT_EQ(clientSize(dialog.hwnd()).cy, 182);
        SendMessageW(dialog.hwnd(), WM_CLOSE, 0, 0);
    });
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], U"[ 26 ]  名古");
    EXPECT_EQ(lines[4], U"[ 62 ]  川崎");
    EXPECT_EQ(caption, U"投票要項の選択");
    EXPECT_EQ(label, U"変換する開催を３場まで選択");
    EXPECT_NE(listStyle & LBS_MULTIPLESEL, 0u);
    EXPECT_EQ(marked, 0);
}

// The caption of the label whole, with the label's left margin on its right
// too, in the font of the label.
void expectLabelWhole(const MeetingDialog& dialog) {
    HWND label = dialog.control(ControlRole::MeetingPrompt);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
    const int caption = win32::textWidth(label, font);
    const POINT at = placeInParent(label);
    EXPECT_GT(caption, 0);
    EXPECT_GE(clientSize(label).cx, caption);
    EXPECT_LE(at.x + caption + at.x, clientSize(dialog.hwnd()).cx)
        << caption << " in " << clientSize(dialog.hwnd()).cx;
}

TEST_F(MeetingDialogTest, OpensCentredOnTheMainWindowWithItsLabelWholeAtEveryDpi) {
    SetWindowPos(window_->hwnd(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    convert([&](MeetingDialog& dialog) {
        RECT own{};
        RECT main{};
        GetWindowRect(dialog.hwnd(), &own);
        GetWindowRect(window_->hwnd(), &main);
        EXPECT_LE(std::abs((own.left + own.right) - (main.left + main.right)), 2);
        EXPECT_LE(std::abs((own.top + own.bottom) - (main.top + main.bottom)), 2);
        expectLabelWhole(dialog);

        RECT suggested = own;
        SendMessageW(dialog.hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                     reinterpret_cast<LPARAM>(&suggested));
        expectLabelWhole(dialog);
        RECT list{};
        GetWindowRect(dialog.list(), &list);
        EXPECT_EQ(list.right - list.left, 274); // 2055 twips at 192 DPI
        SendMessageW(dialog.hwnd(), WM_CLOSE, 0, 0);
    });
}

// Clicks mark and unmark lines; OK refuses none with a box and the dialog
// left open; Enter is OK and converts the marked lines in list order.
TEST_F(MeetingDialogTest, ClicksMarkTheLinesAndEnterIsOk) {
    std::vector<std::size_t> shownWhileOpen;
    convert([&](MeetingDialog& dialog) {
        click(dialog.control(ControlRole::MeetingOk));
        shownWhileOpen.push_back(dialog.isOpen() ? boxes.shown.size() : 0);
        for (const int p : {3, 1, 0, 4, 0})
            clickLine(dialog, p);
        SetFocus(dialog.list());
        pressKey(VK_RETURN);
        EXPECT_FALSE(dialog.isOpen());
    });
    EXPECT_EQ(shownWhileOpen, std::vector<std::size_t>{1});
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, U"変換する開催を３場まで選択してください。");
    EXPECT_EQ(boxes.shown[1].text, U"変換しました。");
    EXPECT_EQ(meetingDates(), (std::vector<std::string>{"20261202", "20261204", "20261205"}));
}

TEST_F(MeetingDialogTest, TheCloseBoxAndEscEndTheRunWithoutMessageOrFile) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        convert([&](MeetingDialog& dialog) {
            clickLine(dialog, 1);
            if (escape) {
                SetFocus(dialog.list());
                pressKey(VK_ESCAPE);
            } else {
                closeBox(dialog.hwnd());
            }
            EXPECT_FALSE(dialog.isOpen());
        });
        EXPECT_TRUE(boxes.shown.empty()) << ::testing::PrintToString(boxes.texts());
        EXPECT_TRUE(std::filesystem::is_empty(dest_));
        EXPECT_EQ(window_->logic().lastRunOutcome(), RunOutcome::ChoiceClosed);
    }
}

// The dialog as the program runs it: modal over the main window, which takes
// no input until a valid OK has closed it and the run has ended.
TEST_F(MeetingDialogTest, TheModalDialogHoldsTheMainWindowUntilItCloses) {
    bool ownerDisabled = false;
    HWND shown = nullptr;
    whenIdle([&] {
        shown = FindWindowW(L"MeetingDialog", nullptr);
        ASSERT_NE(shown, nullptr);
        ownerDisabled = !IsWindowEnabled(window_->hwnd());
        HWND list = GetDlgItem(shown, win32::controlId(ControlRole::MeetingList));
        for (const WPARAM p : {1u, 3u, 4u})
            SendMessageW(list, LB_SETSEL, TRUE, static_cast<LPARAM>(p));
        PostMessageW(GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
    });
    click(window_->convertButton(Pane::Spat4)); // returns when the run has ended
    EXPECT_NE(shown, nullptr);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(window_->hwnd()));
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_EQ(meetingDate("A"), "20261202");
    EXPECT_EQ(meetingDate("C"), "20261205");
    EXPECT_EQ(window_->logic().lastRunOutcome(), RunOutcome::Converted);
}

} // namespace
} // namespace oddsconv::test
