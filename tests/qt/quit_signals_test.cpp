#include "qt/quit_signals.hpp"

#include "platform/stop_signal.hpp"

#include "qt/qt_text.hpp"
#include "qt_fixture.hpp"

#include <QLineEdit>

#include <csignal>

namespace oddsconv::test {
namespace {

using QuitSignalsTest = QtWindowTest;

// A session that ends with SIGTERM (logind, kill) closes the window like the
// close box, so the folders and the mode are saved.
TEST_F(QuitSignalsTest, TerminationSignalClosesTheWindowAndSavesTheSettings) {
    auto window = start();
    ASSERT_TRUE(qt::closeOnTerminationSignals(*window));
    window->menuEntry(MenuRole::ShowDnet)->trigger();
    window->field(FolderField::DnetSource)->setText(qt::toQString(U"/srv/d-net"));

    ASSERT_EQ(std::raise(SIGTERM), 0);
    settle();

    EXPECT_FALSE(window->isVisible());
    // A run in progress would have stopped; this process goes on.
    EXPECT_TRUE(platform::StopSignal::requested());
    platform::StopSignal::clear();
    const LoadedSettings saved = loadSettings(paths().settingsPath);
    EXPECT_EQ(saved.convertMode, ConvertMode::Dnet);
    EXPECT_EQ(saved.folders.dnetPath, U"/srv/d-net");
}

} // namespace
} // namespace oddsconv::test
