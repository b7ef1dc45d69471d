// Shared by the Qt window tests: a fresh current folder per test, message
// boxes answered from a script, and the main window opened there as the
// program opens it.
#pragma once

#include "qt/main_window.hpp"
#include "qt/startup.hpp"
#include "support/scripted_message_boxes.hpp"
#include "support/window_test.hpp"

#include <QCoreApplication>

#include <memory>

namespace oddsconv::test {

using QtBoxes = ScriptedMessageBoxes<QWidget*>;

class QtWindowTest : public WindowTest {
protected:
    // Start-up in the test's current folder, as the program does it.
    std::unique_ptr<qt::MainWindow> start() {
        const StartupState state = prepareStartup(std::filesystem::current_path());
        return qt::openMainWindow(state, boxes);
    }

    // Lets queued work and deferred deletions run.
    void settle() override {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QtBoxes boxes;
};

} // namespace oddsconv::test
