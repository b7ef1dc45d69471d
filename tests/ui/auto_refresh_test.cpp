// The window's automatic refresh ("自動変換(&A)"), over a scripted clock.
#include "ui/fm_main.hpp"

#include "settings/profile_file.hpp"
#include "ui/qt_text.hpp"
#include "ui_fixture.hpp"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace oddsconv::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class AutoRefreshTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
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
    std::unique_ptr<FmMain> startAt(AutoRefresh::Clock::time_point* now) {
        auto window = start();
        window->setClock([now] { return *now; });
        return window;
    }
    // Time passes, and the window's timer fires.
    static void wait(FmMain& window, AutoRefresh::Clock::time_point& now,
                     std::chrono::seconds time) {
        now += time;
        window.autoRefreshTick();
    }

    fs::path source_;
    fs::path dest_;
};

TEST_F(AutoRefreshTest, RefreshesWithoutABoxAndShowsItsStateInTheCaption) {
    AutoRefresh::Clock::time_point now{};
    auto window = startAt(&now);
    ASSERT_TRUE(window->menuAuto()->isCheckable());
    EXPECT_FALSE(window->menuAuto()->isChecked());

    window->menuAuto()->trigger(); // the first refresh is due at once
    window->autoRefreshTick();
    EXPECT_TRUE(window->menuAuto()->isChecked());
    EXPECT_TRUE(fs::exists(dest_ / "UY-A.JRA"));
    EXPECT_TRUE(
        window->windowTitle().startsWith(toQString(U"SPAT4 ｵｯｽﾞ変換ﾂｰﾙ [ﾜｲﾄﾞ対応版] - 自動変換 ")));
    EXPECT_TRUE(window->command1(0)->toolTip().startsWith(toQString(U"最終自動変換 ")));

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
    EXPECT_TRUE(window->windowTitle().endsWith(toQString(U" - 自動変換 失敗")));
    EXPECT_TRUE(
        window->command1(0)->toolTip().contains(toQString(U"SPAT4の投票要項ではありません。")));
    EXPECT_TRUE(fs::exists(dest_ / "UY-B.JRA"));
    EXPECT_TRUE(boxes.shown.empty());
    window->close();
}

TEST_F(AutoRefreshTest, StopsOnAPaneSwitchAConvertByHandOrTheMenu) {
    AutoRefresh::Clock::time_point now{};
    auto window = startAt(&now);
    enum class Stop { Menu, Pane, Convert };
    for (const Stop stop : {Stop::Menu, Stop::Pane, Stop::Convert}) {
        SCOPED_TRACE(static_cast<int>(stop));
        window->menuSpat()->trigger();
        window->menuAuto()->trigger();
        window->autoRefreshTick();
        ASSERT_TRUE(window->menuAuto()->isChecked());
        if (stop == Stop::Menu)
            window->menuAuto()->trigger();
        else if (stop == Stop::Pane)
            window->menuDnet()->trigger();
        else {
            boxes.answers.push_back(false); // keep the files: the run asks first
            window->command1(0)->click();
        }
        EXPECT_FALSE(window->menuAuto()->isChecked());
        EXPECT_FALSE(window->logic().autoRefreshOn());
        EXPECT_EQ(window->windowTitle().contains(toQString(U"自動変換")), false);
        // Further ticks do nothing.
        fs::remove_all(dest_);
        wait(*window, now, 60s);
        EXPECT_FALSE(fs::exists(dest_ / "UY-A.JRA"));
    }
    window->menuWar()->trigger();
    EXPECT_FALSE(window->menuAuto()->isEnabled()); // no service on the notes pane
    window->close();
}

// A change in the source reaches the window through the notifications of
// its folder, in the event loop: the refresh comes once the settle time has
// passed, without a look at the folder in between.
TEST_F(AutoRefreshTest, ANotificationBringsTheRefreshAfterTheSettleTime) {
    AutoRefresh::Clock::time_point now{};
    auto window = startAt(&now);
    window->menuAuto()->trigger();
    window->autoRefreshTick();
    ASSERT_TRUE(fs::exists(dest_ / "UY-A.JRA"));
    ASSERT_TRUE(window->logic().autoRefresh()->notifiedOfChanges());

    guideline("UY-2.pat", "61");
    const auto due = [&] { return window->logic().autoRefresh()->nextTick(); };
    for (int i = 0; i < 100 && due() != now + kDefaultSettle; ++i)
        QTest::qWait(10); // the notification arrives
    EXPECT_EQ(due(), now + kDefaultSettle);
    window->autoRefreshTick();
    EXPECT_FALSE(fs::exists(dest_ / "UY-B.JRA")); // not quiet for the settle time yet
    now += kDefaultSettle;
    window->autoRefreshTick();
    EXPECT_TRUE(fs::exists(dest_ / "UY-B.JRA"));
    window->close();
}

TEST_F(AutoRefreshTest, RunsBehindTheNotesAndStopsWhenAFolderFieldOfItsPaneChanges) {
    AutoRefresh::Clock::time_point now{};
    auto window = startAt(&now);
    window->menuAuto()->trigger();
    window->autoRefreshTick();
    ASSERT_TRUE(fs::exists(dest_ / "UY-A.JRA"));

    window->menuWar()->trigger();
    EXPECT_TRUE(window->menuAuto()->isChecked());
    EXPECT_TRUE(window->menuAuto()->isEnabled()); // to turn it off
    EXPECT_TRUE(window->windowTitle().startsWith(toQString(U"公営ｵｯｽﾞ変換ﾂｰﾙ - 自動変換 ")));
    EXPECT_TRUE(window->command1(0)->toolTip().startsWith(toQString(U"最終自動変換 ")));
    window->menuSpat()->trigger();
    EXPECT_TRUE(window->menuAuto()->isChecked());

    // One key typed in the destination: the next tick writes nowhere.
    QTest::keyClick(window->text2(0), Qt::Key_End);
    EXPECT_TRUE(window->menuAuto()->isChecked());
    QTest::keyClick(window->text2(0), Qt::Key_Backspace);
    EXPECT_FALSE(window->menuAuto()->isChecked());
    EXPECT_TRUE(window->windowTitle().endsWith(toQString(U" - 自動変換 停止 (ﾌｫﾙﾀﾞ変更)")));
    EXPECT_TRUE(window->command1(0)->toolTip().isEmpty());
    fs::remove_all(dest_);
    wait(*window, now, 60s);
    EXPECT_FALSE(fs::exists(dest_));
    window->close();
    EXPECT_NE(profileRead(U"OPTION", U"AutoConvert", paths().settingsPath), U"1");

    // A field filled while its pane is hidden (by the folder chooser) stops
    // it as well.
    auto again = startAt(&now);
    again->menuAuto()->trigger();
    again->menuWar()->trigger();
    again->text1(0)->setText(toQString(textOf(folder() / "elsewhere")));
    EXPECT_FALSE(again->logic().autoRefreshOn());
    EXPECT_FALSE(again->menuAuto()->isEnabled());
    again->close();
}

TEST_F(AutoRefreshTest, TheStateIsSavedOnlyWhenTheUserChangedIt) {
    AutoRefresh::Clock::time_point now{};
    {
        auto window = startAt(&now);
        window->close();
    }
    EXPECT_EQ(readBytes(paths().settingsPath).find("AutoConvert"), std::string::npos);
    {
        auto window = startAt(&now);
        window->menuAuto()->trigger();
        window->close();
    }
    EXPECT_EQ(profileRead(U"OPTION", U"AutoConvert", paths().settingsPath), U"1");
    // On again at the next start, and refreshing.
    fs::remove_all(dest_);
    auto window = startAt(&now);
    EXPECT_TRUE(window->menuAuto()->isChecked());
    window->autoRefreshTick();
    EXPECT_TRUE(fs::exists(dest_ / "UY-A.JRA"));
    window->close();
}

} // namespace
} // namespace oddsconv::test
