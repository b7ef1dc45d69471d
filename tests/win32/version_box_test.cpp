// The Win32 version box: built from its form; OK, Enter, Esc and the close
// box close it.
#include "win32/version_box.hpp"

#include "frontend/version_box_form.hpp"
#include "win32/layout.hpp"
#include "win32_fixture.hpp"

namespace oddsconv::test {
namespace {

using win32::VersionBox;

TEST(VersionBox, CaptionLabelsAndPlaces) {
    VersionBox box(nullptr);
    ASSERT_TRUE(box.isOpen());
    EXPECT_EQ(textOfWindow(box.hwnd()), U"ﾊﾞｰｼﾞｮﾝ");
    EXPECT_EQ(textOfWindow(box.control(ControlRole::ServicesLabel)), U"SPAT4・D-net");
    EXPECT_EQ(textOfWindow(box.control(ControlRole::ToolLabel)), U"ｵｯｽﾞ変換ﾂｰﾙ");
    EXPECT_EQ(textOfWindow(box.control(ControlRole::VersionLabel)), U"Ver 1.05");
    EXPECT_EQ(textOfWindow(box.control(ControlRole::VersionOk)), U"OK");
    for (const ControlForm& control : versionBoxForm().controls) {
        HWND made = box.control(control.role);
        // The form's rectangles are in twips, and at 96 DPI a pixel is 15 of them, so the client
        // width of 2010 twips checked below comes to 134 pixels.
        const RECT expected = win32::pixelRect(control.rect, 96);
        // placeInParent measures from the direct parent, so for a label the rectangle in the form
        // counts from the frame's client corner, not the box's.
        EXPECT_EQ(placeInParent(made).x, expected.left);
        EXPECT_EQ(placeInParent(made).y, expected.top);
        if (control.kind != ControlKind::Label)
            continue;
        EXPECT_EQ(GetParent(made), box.control(ControlRole::VersionFrame));
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(made, GWL_STYLE));
        // The static control types are values in the low bits, not separate flags, so the mask has
        // to isolate them before the comparison.
        EXPECT_EQ(style & SS_TYPEMASK, static_cast<DWORD>(SS_CENTER));
    }
    const SIZE client = clientSize(box.hwnd());
    EXPECT_EQ(client.cx, 134); // 2010 × 1605 twips
    EXPECT_EQ(client.cy, 107);
    // Centred on the screen.
    RECT frame{};
    GetWindowRect(box.hwnd(), &frame);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // left + right is twice the frame's centre, which avoids halving; a frame 141 wide on a 1920
    // screen may sit at 889 to 1030, sum 1919, hence the tolerance of 1.
    EXPECT_LE(std::abs(frame.left + frame.right - screenWidth), 1);
}

TEST(VersionBox, OkEnterEscapeAndTheCloseBoxEachCloseTheBox) {
    enum class Way { Ok, Enter, Escape, CloseBox };
    for (const Way way : {Way::Ok, Way::Enter, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        VersionBox box(nullptr);
        HWND window = box.hwnd();
        // Has to be set before runModal, which blocks: the timer fires inside its loop. The
        // captured references stay valid because runModal returns within the same pass. A way that
        // failed to close the box would leave the test waiting there.
        whenIdle([&] {
            switch (way) {
            case Way::Ok:
                click(box.control(ControlRole::VersionOk));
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
