#include "win32/program.hpp"

#include "frontend/startup.hpp"
#include "platform/files.hpp"
#include "win32/main_window.hpp"
#include "win32/message_loop.hpp"

namespace oddsconv::win32 {

namespace {

int cannotStart(MessageBoxes& boxes, TextView what, const std::error_code& reason) {
    Text text(what);
    if (reason)
        text += U"\r\n" + platform::systemReason(reason);
    boxes.show(nullptr, programMessage(text, MessageIcon::Error, MessageButtons::Ok));
    return 1;
}

} // namespace

int runProgram(const std::expected<std::filesystem::path, std::error_code>& currentFolder,
               MessageBoxes& boxes, int show) {
    if (!currentFolder)
        return cannotStart(boxes, U"ｶﾚﾝﾄﾌｫﾙﾀﾞを読み込めません。", currentFolder.error());
    const StartupState state = prepareStartup(*currentFolder);
    MainWindow window(state.venues, state.paths.settingsPath, boxes);
    if (!window.isOpen())
        return cannotStart(
            boxes, U"ｳｨﾝﾄﾞｳを開けません。",
            std::error_code(static_cast<int>(GetLastError()), std::system_category()));
    window.show(show);
    // The program runs for as long as the main window is open; a request to
    // quit closes it first, which saves the settings.
    if (!runWhileOpen(window.hwnd()))
        window.saveSettingsOnce();
    return 0;
}

} // namespace oddsconv::win32
