// The window's automatic refresh ("自動変換(&A)"), over a scripted clock.
#include "win32/fm_main.hpp"

#include "settings/profile_file.hpp"
#include "win32/control_ids.hpp"
#include "win32/message_loop.hpp"
#include "win32_fixture.hpp"

#include <thread>

namespace oddsconv::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using win32::FmMain;

class AutoRefreshTest : public Win32Test {
protected:
    void SetUp() override {
        Win32Test::SetUp();
        source_ = makeFolder("source");
        dest_ = folder() / "dest"; // made by the first refresh
        guideline("UY-1.pat", "26");
        writeSettings({textOf(source_), textOf(dest_), U"", U""}, 1);
    }
    void guideline(const std::string& name, const std::string& venue, bool dnet = false) {
        Guideline g;
        g.venue = venue;
        g.dnet = dnet;
        writeBytes(source_ / name, g.bytes());
    }
    std::unique_ptr<FmMain> startAt(FmMain::Clock::time_point* now) {
        auto window = start();
        window->setClock([now] { return *now; });
        return window;
    }
    // Time passes, and the window's timer fires.
    static void wait(FmMain& window, FmMain::Clock::time_point& now, std::chrono::seconds time) {
        now += time;
        window.autoRefreshTick();
    }
    static UINT menuState(const FmMain& window) {
        return GetMenuState(GetMenu(window.hwnd()), win32::kMenuAuto, MF_BYCOMMAND);
    }
    static bool checked(const FmMain& window) { return (menuState(window) & MF_CHECKED) != 0; }
    static void close(FmMain& window) { SendMessageW(window.hwnd(), WM_CLOSE, 0, 0); }

    fs::path source_;
    fs::path dest_;
};

TEST_F(AutoRefreshTest, RefreshesWithoutABoxAndShowsItsStateInTheCaption) {
    FmMain::Clock::time_point now{};
    auto window = startAt(&now);
    EXPECT_FALSE(checked(*window));

    chooseMenu(*window, win32::kMenuAuto); // the first refresh is due at once
    window->autoRefreshTick();
    EXPECT_TRUE(checked(*window));
    EXPECT_TRUE(fs::exists(dest_ / "UY-A.JRA"));
    EXPECT_TRUE(
        textOfWindow(window->hwnd()).starts_with(U"SPAT4 ｵｯｽﾞ変換ﾂｰﾙ [ﾜｲﾄﾞ対応版] - 自動変換 "));
    EXPECT_TRUE(window->convertTooltip(0).starts_with(U"最終自動変換 "))
        << toUtf8(window->convertTooltip(0));
    EXPECT_EQ(window->convertTooltip(1), U"");

    // A new meeting: refreshed once the folder has been still for a while.
    guideline("UY-2.pat", "61");
    wait(*window, now, 10s);
    EXPECT_FALSE(fs::exists(dest_ / "UY-B.JRA"));
    wait(*window, now, 2s);
    EXPECT_TRUE(fs::exists(dest_ / "UY-B.JRA"));

    // A failure shows in the caption and the tooltip; the files stay.
    guideline("UY-3.pat", "62", /*dnet=*/true);
    wait(*window, now, 10s);
    wait(*window, now, 2s);
    EXPECT_TRUE(textOfWindow(window->hwnd()).ends_with(U" - 自動変換 失敗"));
    EXPECT_NE(window->convertTooltip(0).find(U"SPAT4の投票要項ではありません。"), Text::npos);
    EXPECT_TRUE(fs::exists(dest_ / "UY-B.JRA"));
    EXPECT_TRUE(boxes.shown.empty());
    close(*window);
}

TEST_F(AutoRefreshTest, TheWindowsOwnTimerRefreshes) {
    auto window = start(); // the real clock
    chooseMenu(*window, win32::kMenuAuto);
    const DWORD end = GetTickCount() + 3000;
    while (!fs::exists(dest_ / "UY-A.JRA") && GetTickCount() < end) {
        win32::processPendingMessages();
        Sleep(10);
    }
    EXPECT_TRUE(fs::exists(dest_ / "UY-A.JRA"));
    close(*window);
}

// In the program's own message loop, a change in the source reaches the
// refresh through the notifications of its folder, long before the slow look
// at the folder (10 s) would find it.
TEST_F(AutoRefreshTest, TheMessageLoopTakesTheNotifications) {
    auto window = start(); // the real clock
    chooseMenu(*window, win32::kMenuAuto);
    const DWORD first = GetTickCount() + 3000;
    while (!fs::exists(dest_ / "UY-A.JRA") && GetTickCount() < first) {
        win32::processPendingMessages();
        Sleep(10);
    }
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

TEST_F(AutoRefreshTest, StopsOnAPaneSwitchAConvertByHandOrTheMenu) {
    FmMain::Clock::time_point now{};
    auto window = startAt(&now);
    enum class Stop { Menu, Pane, Convert };
    for (const Stop stop : {Stop::Menu, Stop::Pane, Stop::Convert}) {
        SCOPED_TRACE(static_cast<int>(stop));
        chooseMenu(*window, win32::kMenuSpat);
        chooseMenu(*window, win32::kMenuAuto);
        window->autoRefreshTick();
        ASSERT_TRUE(checked(*window));
        if (stop == Stop::Menu) {
            chooseMenu(*window, win32::kMenuAuto);
        } else if (stop == Stop::Pane) {
            chooseMenu(*window, win32::kMenuDnet);
        } else {
            boxes.answers.push_back(false); // keep the files: the run asks first
            click(window->command1(0));
        }
        EXPECT_FALSE(checked(*window));
        EXPECT_FALSE(window->logic().autoRefreshOn());
        EXPECT_EQ(textOfWindow(window->hwnd()).find(U"自動変換"), Text::npos);
        // Further ticks do nothing.
        fs::remove_all(dest_);
        wait(*window, now, 60s);
        EXPECT_FALSE(fs::exists(dest_ / "UY-A.JRA"));
    }
    chooseMenu(*window, win32::kMenuWar);
    EXPECT_NE(menuState(*window) & MF_GRAYED, 0u); // no service on the notes pane
    close(*window);
}

TEST_F(AutoRefreshTest, RunsBehindTheNotesAndStopsWhenAFolderFieldOfItsPaneChanges) {
    FmMain::Clock::time_point now{};
    auto window = startAt(&now);
    chooseMenu(*window, win32::kMenuAuto);
    window->autoRefreshTick();
    ASSERT_TRUE(fs::exists(dest_ / "UY-A.JRA"));

    chooseMenu(*window, win32::kMenuWar);
    EXPECT_TRUE(checked(*window));
    EXPECT_EQ(menuState(*window) & MF_GRAYED, 0u); // to turn it off
    EXPECT_TRUE(textOfWindow(window->hwnd()).starts_with(U"公営ｵｯｽﾞ変換ﾂｰﾙ - 自動変換 "));
    EXPECT_TRUE(window->convertTooltip(0).starts_with(U"最終自動変換 "));
    chooseMenu(*window, win32::kMenuSpat);
    EXPECT_TRUE(checked(*window));

    // One key typed in the destination: the next tick writes nowhere.
    SetFocus(window->text2(0));
    pressKey(VK_END);
    EXPECT_TRUE(checked(*window));
    pressKey(VK_BACK);
    EXPECT_FALSE(checked(*window));
    EXPECT_TRUE(textOfWindow(window->hwnd()).ends_with(U" - 自動変換 停止 (ﾌｫﾙﾀﾞ変更)"));
    EXPECT_EQ(window->convertTooltip(0), U"");
    fs::remove_all(dest_);
    wait(*window, now, 60s);
    EXPECT_FALSE(fs::exists(dest_));
    close(*window);
    EXPECT_NE(profileRead(U"OPTION", U"AutoConvert", paths().settingsPath), U"1");

    // A field filled while its pane is hidden (by the folder chooser) stops
    // it as well.
    auto again = startAt(&now);
    chooseMenu(*again, win32::kMenuAuto);
    chooseMenu(*again, win32::kMenuWar);
    win32::setWindowText(again->text1(0), textOf(folder() / "elsewhere"));
    EXPECT_FALSE(again->logic().autoRefreshOn());
    EXPECT_NE(menuState(*again) & MF_GRAYED, 0u);
    close(*again);
}

TEST_F(AutoRefreshTest, TheStateIsSavedOnlyWhenTheUserChangedIt) {
    FmMain::Clock::time_point now{};
    {
        auto window = startAt(&now);
        close(*window);
    }
    EXPECT_EQ(readBytes(paths().settingsPath).find("AutoConvert"), std::string::npos);
    {
        auto window = startAt(&now);
        chooseMenu(*window, win32::kMenuAuto);
        close(*window);
    }
    EXPECT_EQ(profileRead(U"OPTION", U"AutoConvert", paths().settingsPath), U"1");
    // On again at the next start, and refreshing.
    fs::remove_all(dest_);
    auto window = startAt(&now);
    EXPECT_TRUE(checked(*window));
    window->autoRefreshTick();
    EXPECT_TRUE(fs::exists(dest_ / "UY-A.JRA"));
    close(*window);
}

} // namespace
} // namespace oddsconv::test
