// oddsconv: the Qt window (Linux). No arguments; the profile files live in the current
// folder.
#include "qt/main_window.hpp"
#include "qt/message_boxes.hpp"
#include "qt/quit_signals.hpp"
#include "qt/startup.hpp"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

QtMessageHandler qtHandler = nullptr;

// While the connection to the display is made, a fatal Qt message (no display
// server at DISPLAY, no usable platform plugin) ends the program with a plain
// explanation instead of an abort.
void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (qtHandler)
            qtHandler(type, context, text);
        return;
    }
    std::fprintf(stderr,
                 "%s\noddsconv: the display cannot be opened, so the window cannot open.\n"
                 "Run it on a desktop, or convert with oddsconv-cli.\n",
                 text.toLocal8Bit().constData());
    std::_Exit(2);
}

} // namespace

int main(int argc, char** argv) {
    // Without a display Qt would abort; say why instead.
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM")) {
        std::fputs("oddsconv: no display found (DISPLAY and WAYLAND_DISPLAY are unset), so the "
                   "window cannot open.\nRun it on a desktop, or convert with oddsconv-cli.\n",
                   stderr);
        return 2;
    }

    qtHandler = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    oddsconv::qt::prepareApplication(app);

    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) {
        std::fprintf(stderr, "oddsconv: the current folder cannot be read: %s\n",
                     ec.message().c_str());
        return 1;
    }

    oddsconv::qt::SystemMessageBoxes boxes;
    const oddsconv::StartupState state = oddsconv::prepareStartup(here);
    const auto window = oddsconv::qt::openMainWindow(state, boxes);
    oddsconv::qt::closeOnTerminationSignals(*window);
    return app.exec();
}
