// The main window's automatic refresh ("自動変換(&A)") as the window shows
// it, over a scripted clock, on a window without a toolkit.
#include "fake_windows.hpp"
#include "settings/profile_file.hpp"
#include "support/window_test.hpp"

#include <gtest/gtest.h>

namespace oddsconv::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = MainWindowPresenter::Clock;

class MainWindowAutoRefreshTest : public RefreshFoldersTest<WindowTest> {
protected:
    std::unique_ptr<FakeMainWindow> start() {
        auto window = std::make_unique<FakeMainWindow>();
        window->presenter().setClock([this] { return now_; });
        return window;
    }
    // Time passes, and the window's timer fires.
    void wait(FakeMainWindow& window, std::chrono::seconds time) {
        now_ += time;
        window.presenter().timerFired();
    }
    static void toggle(FakeMainWindow& window) {
        window.presenter().menuChosen(MenuRole::AutoRefresh);
    }
    static bool checked(const FakeMainWindow& window) {
        return window.menuChecked(MenuRole::AutoRefresh);
    }

    Clock::time_point now_{};
};

TEST_F(MainWindowAutoRefreshTest, RefreshesWithoutABoxAndShowsItsStateInTheCaption) {
    auto window = start();
    EXPECT_FALSE(checked(*window));
    EXPECT_EQ(window->timer, std::nullopt);

    toggle(*window);
    EXPECT_EQ(window->timer, 0ms); // the first refresh is due at once
    window->presenter().timerFired();
    EXPECT_TRUE(checked(*window));
    EXPECT_TRUE(fs::exists(dest_ / "UY-A.JRA"));
    EXPECT_TRUE(window->caption.starts_with(U"SPAT4 ｵｯｽﾞ変換ﾂｰﾙ [ﾜｲﾄﾞ対応版] - 自動変換 "));
    EXPECT_TRUE(window->tooltip(ControlRole::Spat4Convert).starts_with(U"最終自動変換 "))
        << toUtf8(window->tooltip(ControlRole::Spat4Convert));
    EXPECT_EQ(window->tooltip(ControlRole::DnetConvert), U"");
    EXPECT_TRUE(window->timer.has_value());

    // A new meeting: refreshed once the folder has been still for a while.
    guideline("UY-2.pat", "61");
    wait(*window, 10s);
    EXPECT_FALSE(fs::exists(dest_ / "UY-B.JRA"));
    wait(*window, 2s);
    EXPECT_TRUE(fs::exists(dest_ / "UY-B.JRA"));

    // A failure shows in the caption and the tooltip; the files stay.
    guideline("UY-3.pat", "62", /*dnet=*/true);
    wait(*window, 10s);
    wait(*window, 2s);
    EXPECT_TRUE(window->caption.ends_with(U" - 自動変換 失敗"));
    EXPECT_NE(window->tooltip(ControlRole::Spat4Convert).find(U"SPAT4の投票要項ではありません。"),
              Text::npos);
    EXPECT_TRUE(fs::exists(dest_ / "UY-B.JRA"));
    EXPECT_TRUE(window->boxes.shown.empty());
}

TEST_F(MainWindowAutoRefreshTest, StopsOnAPaneSwitchAConvertByHandOrTheMenu) {
    auto window = start();
    enum class Stop { Menu, Pane, Convert };
    for (const Stop stop : {Stop::Menu, Stop::Pane, Stop::Convert}) {
        SCOPED_TRACE(static_cast<int>(stop));
        window->presenter().menuChosen(MenuRole::ShowSpat4);
        toggle(*window);
        window->presenter().timerFired();
        ASSERT_TRUE(checked(*window));
        if (stop == Stop::Menu) {
            toggle(*window);
        } else if (stop == Stop::Pane) {
            window->presenter().menuChosen(MenuRole::ShowDnet);
        } else {
            window->boxes.answers.push_back(false); // keep the files: the run asks first
            window->presenter().convertPressed(Pane::Spat4);
        }
        EXPECT_FALSE(checked(*window));
        EXPECT_FALSE(window->logic().autoRefreshOn());
        EXPECT_EQ(window->caption.find(U"自動変換"), Text::npos);
        EXPECT_EQ(window->timer, std::nullopt);
        // Further ticks do nothing.
        fs::remove_all(dest_);
        wait(*window, 60s);
        EXPECT_FALSE(fs::exists(dest_ / "UY-A.JRA"));
    }
    window->presenter().menuChosen(MenuRole::ShowNotes);
    EXPECT_FALSE(window->menuEnabled(MenuRole::AutoRefresh)); // no service on the notes pane
}

TEST_F(MainWindowAutoRefreshTest, RunsBehindTheNotesAndStopsWhenAFolderFieldOfItsPaneChanges) {
    auto window = start();
    toggle(*window);
    window->presenter().timerFired();
    ASSERT_TRUE(fs::exists(dest_ / "UY-A.JRA"));

    window->presenter().menuChosen(MenuRole::ShowNotes);
    EXPECT_TRUE(checked(*window));
    EXPECT_TRUE(window->menuEnabled(MenuRole::AutoRefresh)); // to turn it off
    EXPECT_TRUE(window->caption.starts_with(U"公営ｵｯｽﾞ変換ﾂｰﾙ - 自動変換 "));
    EXPECT_TRUE(window->tooltip(ControlRole::Spat4Convert).starts_with(U"最終自動変換 "));
    window->presenter().menuChosen(MenuRole::ShowSpat4);
    EXPECT_TRUE(checked(*window));

    // One key typed in the destination: the next tick writes nowhere.
    const Text typed = window->field(FolderField::SpatDest);
    window->replace(FolderField::SpatDest, typed); // End: the same text
    EXPECT_TRUE(checked(*window));
    window->replace(FolderField::SpatDest, typed.substr(0, typed.size() - 1)); // Backspace
    EXPECT_FALSE(checked(*window));
    EXPECT_TRUE(window->caption.ends_with(U" - 自動変換 停止 (ﾌｫﾙﾀﾞ変更)"));
    EXPECT_EQ(window->tooltip(ControlRole::Spat4Convert), U"");
    fs::remove_all(dest_);
    wait(*window, 60s);
    EXPECT_FALSE(fs::exists(dest_));
    window->closeBox();
    EXPECT_NE(profileRead(U"OPTION", U"AutoConvert", paths().settingsPath), U"1");

    // A field filled while its pane is hidden (by the folder dialog) stops
    // it as well.
    auto again = start();
    toggle(*again);
    again->presenter().menuChosen(MenuRole::ShowNotes);
    again->replace(FolderField::SpatSource, textOf(folder() / "elsewhere"));
    EXPECT_FALSE(again->logic().autoRefreshOn());
    EXPECT_FALSE(again->menuEnabled(MenuRole::AutoRefresh));
}

TEST_F(MainWindowAutoRefreshTest, TheStateIsSavedOnlyWhenTheUserChangedIt) {
    start()->closeBox();
    EXPECT_EQ(readBytes(paths().settingsPath).find("AutoConvert"), std::string::npos);
    {
        auto window = start();
        toggle(*window);
        window->closeBox();
    }
    EXPECT_EQ(profileRead(U"OPTION", U"AutoConvert", paths().settingsPath), U"1");
    // On again at the next start, and refreshing.
    fs::remove_all(dest_);
    auto window = start();
    EXPECT_TRUE(checked(*window));
    window->presenter().timerFired();
    EXPECT_TRUE(fs::exists(dest_ / "UY-A.JRA"));
}

} // namespace
} // namespace oddsconv::test
