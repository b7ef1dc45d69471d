// oddsconv.exe: the window. No arguments; the profile files live in the
// current folder.
#include "frontend/startup.hpp"
#include "platform/files.hpp"
#include "win32/fm_main.hpp"
#include "win32/message_boxes.hpp"
#include "win32/message_loop.hpp"

#include <objbase.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    using namespace oddsconv;
    // A drive without a medium is refused by the folder chooser without a
    // word; the system is not to ask for a disk either.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // COM, through which screen readers ask the controls for their names.
    const struct Com {
        bool on = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        ~Com() {
            if (on)
                CoUninitialize();
        }
    } com;
    const auto here = platform::currentFolder();
    if (!here)
        return 1;
    win32::SystemMessageBoxes boxes;
    const StartupState state = prepareStartup(*here);
    win32::FmMain window(state.venues, state.paths.settingsPath, boxes);
    if (!window.isOpen())
        return 1;
    window.show(show);
    // The program runs for as long as the main window is open; a request to
    // quit closes it first, which saves the settings.
    if (!win32::runWhileOpen(window.hwnd()))
        window.saveSettingsOnce();
    return 0;
}
