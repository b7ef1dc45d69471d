// oddsconv-desktop-run: starts a program on a Wine desktop that is already up
// (explorer /desktop=NAME) and gives back its exit status, which "wine
// explorer /desktop=NAME PROGRAM" would not.
//
//   oddsconv-desktop-run NAME PROGRAM [ARGS...]
//
// Waits up to 20 s for the desktop to appear; the program inherits the
// standard handles.
#include "support/windows_argument.hpp"

#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("usage: oddsconv-desktop-run NAME PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    std::wstring desktop = argv[1];
    for (int waited = 0;; waited += 50) {
        if (HDESK handle = OpenDesktopW(desktop.c_str(), 0, FALSE, GENERIC_READ)) {
            CloseDesktop(handle);
            break;
        }
        if (waited > 20000) {
            std::fputs("oddsconv-desktop-run: the desktop is not there\n", stderr);
            return 125;
        }
        Sleep(50);
    }
    std::wstring commandLine;
    for (int i = 2; i < argc; ++i)
        commandLine += (i > 2 ? L" " : L"") + oddsconv::test::quotedArgument(argv[i]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop.data();
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "oddsconv-desktop-run: the program does not start (%lu)\n",
                     GetLastError());
        return 126;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
