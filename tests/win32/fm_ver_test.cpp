/*
 * Checks a small modal box with three centred labels and a button: one test reads its texts, sizes
 * and place straight after construction, the other runs its modal loop and closes it in four ways.
 */
#include "win32/fm_ver.hpp"

#include "win32_fixture.hpp"

namespace oddsconv::test {
namespace {

using win32::FmVer;

TEST(FmVer, CaptionLabelsAndPlaces) {
    FmVer box(nullptr);
    ASSERT_TRUE(box.isOpen());
    EXPECT_EQ(textOfWindow(box.hwnd()), U"ﾊﾞｰｼﾞｮﾝ");
    EXPECT_EQ(textOfWindow(box.lbProc()), U"SPAT4・D-net");
    EXPECT_EQ(textOfWindow(box.lbUser()), U"ｵｯｽﾞ変換ﾂｰﾙ");
    EXPECT_EQ(textOfWindow(box.lbVer()), U"Ver 1.05");
    EXPECT_EQ(textOfWindow(box.command1()), U"OK");
    for (HWND label : {box.lbProc(), box.lbUser(), box.lbVer()}) {
        EXPECT_EQ(GetParent(label), box.picture1());
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(label, GWL_STYLE));
        EXPECT_EQ(style & SS_TYPEMASK, static_cast<DWORD>(SS_CENTER));
    }
    const SIZE client = clientSize(box.hwnd());
    // At 96 DPI a pixel is 15 twips, so 2010 / 15 = 134 and 1605 / 15 = 107.
    EXPECT_EQ(client.cx, 134); // 2010 × 1605 twips
    EXPECT_EQ(client.cy, 107);
    // Centred on the screen.
    RECT frame{};
    GetWindowRect(box.hwnd(), &frame);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // left + right is twice the frame's centre. A difference of 1 is allowed, because an odd width
    // cannot be centred exactly on an even one.
    EXPECT_LE(std::abs(frame.left + frame.right - screenWidth), 1);
}

TEST(FmVer, OkEnterEscapeAndTheCloseBoxEachCloseTheBox) {
    enum class Way { Ok, Enter, Escape, CloseBox };
    for (const Way way : {Way::Ok, Way::Enter, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        FmVer box(nullptr);
        HWND window = box.hwnd();
        // Queued before runModal, which blocks until the box is gone, so nothing placed after it
        // could close the box.
        whenIdle([&] {
            switch (way) {
            case Way::Ok:
                click(box.command1());
                break;
            case Way::Enter:
                pressKey(VK_RETURN);
                break;
            case Way::Escape:
                pressKey(VK_ESCAPE);
                break;
            case Way::CloseBox:
                SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
                break;
            }
        });
        box.runModal(); // returns once the box has closed
        EXPECT_FALSE(IsWindow(window));
    }
}

} // namespace
} // namespace oddsconv::test
