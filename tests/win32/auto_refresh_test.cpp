// The Win32 main window's automatic refresh: its timer, the notifications of
// its folders in the program's message loop, and the menu entry's check
// mark, the caption and the convert button's tooltip that show it.
#include "win32/main_window.hpp"

#include "win32/message_loop.hpp"
#include "win32_fixture.hpp"

#include <thread>

namespace oddsconv::test {
namespace {

namespace fs = std::filesystem;

class AutoRefreshTest : public RefreshFoldersTest<Win32WindowTest> {
protected:
    static UINT menuState(const win32::MainWindow& window) {
        return GetMenuState(GetMenu(window.hwnd()),
                            static_cast<UINT>(win32::menuId(MenuRole::AutoRefresh)), MF_BYCOMMAND);
    }
    // Lets the messages run until the first refresh has written its files.
    void waitForTheFirstRefresh() {
        const DWORD end = GetTickCount() + 3000;
        while (!fs::exists(dest_ / "UY-A.JRA") && GetTickCount() < end) {
            win32::processPendingMessages();
            Sleep(10);
        }
    }
};

// The window's own timer brings the first refresh, and the entry, the
// caption and the tooltip show it; a key in a field of its pane stops it.
TEST_F(AutoRefreshTest, TheWindowsOwnTimerRefreshesAndTheWindowShowsIt) {
    auto window = start(); // the real clock
    chooseMenu(*window, MenuRole::AutoRefresh);
    EXPECT_NE(menuState(*window) & MF_CHECKED, 0u);
    waitForTheFirstRefresh();
    EXPECT_TRUE(fs::exists(dest_ / "UY-A.JRA"));
    EXPECT_TRUE(
        textOfWindow(window->hwnd()).starts_with(U"SPAT4 ｵｯｽﾞ変換ﾂｰﾙ [ﾜｲﾄﾞ対応版] - 自動変換 "));
    EXPECT_TRUE(window->convertTooltip(Pane::Spat4).starts_with(U"最終自動変換 "))
        << toUtf8(window->convertTooltip(Pane::Spat4));
    EXPECT_EQ(window->convertTooltip(Pane::Dnet), U"");

    SetFocus(window->field(FolderField::SpatDest));
    pressKey(VK_END);
    EXPECT_NE(menuState(*window) & MF_CHECKED, 0u);
    pressKey(VK_BACK);
    EXPECT_EQ(menuState(*window) & MF_CHECKED, 0u);
    EXPECT_TRUE(textOfWindow(window->hwnd()).ends_with(U" - 自動変換 停止 (ﾌｫﾙﾀﾞ変更)"));
    EXPECT_EQ(window->convertTooltip(Pane::Spat4), U"");
    chooseMenu(*window, MenuRole::ShowNotes);
    EXPECT_NE(menuState(*window) & MF_GRAYED, 0u); // no service on the notes pane
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

// In the program's own message loop, a change in the source reaches the
// refresh through the notifications of its folder, long before the slow look
// at the folder (10 s) would find it.
TEST_F(AutoRefreshTest, TheMessageLoopTakesTheNotifications) {
    auto window = start(); // the real clock
    chooseMenu(*window, MenuRole::AutoRefresh);
    waitForTheFirstRefresh();
    ASSERT_TRUE(fs::exists(dest_ / "UY-A.JRA"));
    ASSERT_TRUE(window->logic().autoRefresh()->notifiedOfChanges());

    guideline("UY-2.pat", "61");
    const DWORD changed = GetTickCount();
    HWND hwnd = window->hwnd();
    const fs::path arrived = dest_ / "UY-B.JRA";
    std::thread closer([hwnd, arrived] {
        const DWORD end = GetTickCount() + 5000;
        while (!fs::exists(arrived) && GetTickCount() < end)
            Sleep(10);
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
    });
    win32::runWhileOpen(hwnd);
    closer.join();
    EXPECT_TRUE(fs::exists(arrived));
    EXPECT_LT(GetTickCount() - changed, 3000u);
}

} // namespace
} // namespace oddsconv::test
