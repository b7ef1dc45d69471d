// The Qt main window's automatic refresh: its timer, the notifications of its
// folders in the event loop, and the menu entry's check mark.
#include "qt/main_window.hpp"

#include "qt/qt_text.hpp"
#include "qt_fixture.hpp"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace oddsconv::test {
namespace {

namespace fs = std::filesystem;
using Clock = MainWindowPresenter::Clock;

using AutoRefreshTest = RefreshFoldersTest<QtWindowTest>;

// The window's own timer brings the first refresh, and the entry, the
// caption and the convert button's tooltip show it.
TEST_F(AutoRefreshTest, TheTimerRefreshesAndTheWindowShowsIt) {
    auto window = start(); // the real clock
    QAction* entry = window->menuEntry(MenuRole::AutoRefresh);
    entry->trigger();
    EXPECT_TRUE(entry->isChecked());
    for (int i = 0; i < 300 && !fs::exists(dest_ / "UY-A.JRA"); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(fs::exists(dest_ / "UY-A.JRA"));
    EXPECT_TRUE(window->windowTitle().startsWith(
        qt::toQString(U"SPAT4 ｵｯｽﾞ変換ﾂｰﾙ [ﾜｲﾄﾞ対応版] - 自動変換 ")));
    EXPECT_TRUE(
        window->convertButton(Pane::Spat4)->toolTip().startsWith(qt::toQString(U"最終自動変換 ")));
    entry->trigger();
    EXPECT_FALSE(entry->isChecked());
    window->menuEntry(MenuRole::ShowNotes)->trigger();
    EXPECT_FALSE(entry->isEnabled()); // no service on the notes pane
    window->close();
}

// A change in the source reaches the window through the notifications of
// its folder, in the event loop: the refresh comes once the settle time has
// passed, without a look at the folder in between.
TEST_F(AutoRefreshTest, ANotificationBringsTheRefreshAfterTheSettleTime) {
    Clock::time_point now{};
    auto window = start();
    window->presenter().setClock([&now] { return now; });
    window->menuEntry(MenuRole::AutoRefresh)->trigger();
    window->presenter().timerFired();
    ASSERT_TRUE(fs::exists(dest_ / "UY-A.JRA"));
    ASSERT_TRUE(window->logic().autoRefresh()->notifiedOfChanges());

    guideline("UY-2.pat", "61");
    const auto due = [&] { return window->logic().autoRefresh()->nextTick(); };
    for (int i = 0; i < 100 && due() != now + kDefaultSettle; ++i)
        QTest::qWait(10); // the notification arrives
    EXPECT_EQ(due(), now + kDefaultSettle);
    window->presenter().timerFired();
    EXPECT_FALSE(fs::exists(dest_ / "UY-B.JRA")); // not quiet for the settle time yet
    now += kDefaultSettle;
    window->presenter().timerFired();
    EXPECT_TRUE(fs::exists(dest_ / "UY-B.JRA"));
    window->close();
}

// A key typed in a field of the pane served stops it.
TEST_F(AutoRefreshTest, TypingInAFieldOfItsPaneStopsIt) {
    auto window = start();
    window->menuEntry(MenuRole::AutoRefresh)->trigger();
    ASSERT_TRUE(window->logic().autoRefreshOn());
    QTest::keyClick(window->field(FolderField::SpatDest), Qt::Key_End);
    EXPECT_TRUE(window->logic().autoRefreshOn());
    QTest::keyClick(window->field(FolderField::SpatDest), Qt::Key_Backspace);
    EXPECT_FALSE(window->menuEntry(MenuRole::AutoRefresh)->isChecked());
    EXPECT_TRUE(window->windowTitle().endsWith(qt::toQString(U" - 自動変換 停止 (ﾌｫﾙﾀﾞ変更)")));
    EXPECT_TRUE(window->convertButton(Pane::Spat4)->toolTip().isEmpty());
    window->close();
}

} // namespace
} // namespace oddsconv::test
