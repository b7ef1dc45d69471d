/*
 * Sets up the application's fonts, icon and Japanese button texts, then opens the main window and
 * ties saving to the end of the session or program.
 */
#include "qt/startup.hpp"

#include "qt/app_icon.hpp"
#include "qt/fonts.hpp"
#include "qt/main_window.hpp"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTranslator>

namespace oddsconv::qt {

using namespace Qt::StringLiterals;

bool installJapaneseTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), u"qtbase"_s, u"_"_s,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The translator has not been installed yet, so it can be deleted here instead of staying
        // with the application as its parent.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool prepareApplication(QApplication& app) {
    // Registered first, so the substitutions are in place when the window font is chosen.
    registerFontSubstitutions();
    QApplication::setFont(windowFont());
    QApplication::setWindowIcon(programIcon());
    return installJapaneseTranslation(app);
}

std::unique_ptr<MainWindow> openMainWindow(const StartupState& state, MessageBoxes& boxes) {
    auto window = std::make_unique<MainWindow>(state.venues, state.paths.settingsPath, boxes);
    // The window is also the context object of both connections, so they end with it and the
    // captured pointer is not used after its destruction.
    MainWindow* main = window.get();
    // The desktop logging out or shutting down closes the window, which saves.
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, main,
        [main](QSessionManager&) { main->close(); }, Qt::DirectConnection);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, main,
                     [main] { main->presenter().saveOnce(); });
    window->show();
    return window;
}

} // namespace oddsconv::qt
