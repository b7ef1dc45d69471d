// oddsconv-hold-file PATH [MILLISECONDS]: holds a file open as a viewer
// reading it does (read access, shared for reading only), writes "held" on
// its standard output once it does, and lets go when its standard input
// closes or the milliseconds have passed, then writes "released". When the
// file cannot be opened it writes "not held" and the system's code, and
// ends with 2. Windows only, for the tests.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

void say(const std::string& line) {
    DWORD put = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
                &put, nullptr);
}

DWORD WINAPI readToTheEnd(void*) {
    char buffer[64];
    DWORD got = 0;
    while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) !=
               0 &&
           got > 0) {
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2 || argc > 3) {
        say("usage: oddsconv-hold-file PATH [MILLISECONDS]\n");
        return 2;
    }
    const DWORD wait =
        argc == 3 ? static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)) : INFINITE;
    const HANDLE file = ::CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        say("not held " + std::to_string(::GetLastError()) + "\n");
        return 2;
    }
    say("held\n");
    const HANDLE reader = ::CreateThread(nullptr, 0, readToTheEnd, nullptr, 0, nullptr);
    if (reader != nullptr)
        ::WaitForSingleObject(reader, wait);
    ::CloseHandle(file);
    say("released\n");
    return 0; // the reader, still blocked on its input, ends with the process
}
