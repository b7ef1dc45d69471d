// oddsconv.exe: the Win32 window (Windows). No arguments; the profile files
// live in the current folder.
#include "platform/files.hpp"
#include "win32/message_boxes.hpp"
#include "win32/program.hpp"

#include <objbase.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    using namespace oddsconv;
    // A drive without a medium is refused by the folder dialog without a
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
    win32::SystemMessageBoxes boxes;
    return win32::runProgram(platform::currentFolder(), boxes, show);
}
