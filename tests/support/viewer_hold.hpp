// oddsconv-hold-file.exe (tests/platform/hold_file.cpp) started by a test: a
// program of its own that holds a file open as a viewer reading it does,
// until the test lets it go or the given time has passed. Windows only.
#pragma once

#include "support/windows_argument.hpp"

#include <windows.h>

#include <filesystem>
#include <string>

namespace oddsconv::test {

class ViewerHold {
public:
    // Starts the helper on the path and waits until it holds the file or
    // has given up on it.
    explicit ViewerHold(const std::filesystem::path& path, DWORD milliseconds = INFINITE) {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE inRead = nullptr;
        HANDLE outWrite = nullptr;
        if (::CreatePipe(&inRead, &input_, &inherit, 0) == 0)
            return;
        if (::CreatePipe(&output_, &outWrite, &inherit, 0) == 0) {
            ::CloseHandle(inRead);
            return;
        }
        // Our ends stay here, so that no other program started meanwhile
        // keeps the helper's input open.
        ::SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = inRead;
        startup.hStdOutput = outWrite;
        startup.hStdError = outWrite;
        const std::wstring program = helperProgram();
        std::wstring line = quotedArgument(program) + L" " + quotedArgument(path.native());
        if (milliseconds != INFINITE)
            line += L" " + std::to_wstring(milliseconds);
        PROCESS_INFORMATION process{};
        const BOOL started =
            ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                             nullptr, nullptr, &startup, &process);
        ::CloseHandle(inRead);
        ::CloseHandle(outWrite);
        if (started == 0) {
            said_ = "CreateProcessW failed: " + std::to_string(::GetLastError());
            return;
        }
        ::CloseHandle(process.hThread);
        process_ = process.hProcess;
        said_ = readLine();
    }
    ~ViewerHold() {
        release();
        if (process_ != nullptr)
            ::CloseHandle(process_);
        if (output_ != nullptr)
            ::CloseHandle(output_);
    }
    ViewerHold(const ViewerHold&) = delete;
    ViewerHold& operator=(const ViewerHold&) = delete;

    bool held() const { return said_ == "held"; }
    // Its first line: "held", or "not held <code>".
    const std::string& said() const { return said_; }
    HANDLE process() const { return process_; }

    // Lets the file go (the helper's input closes) and waits until the
    // helper has ended.
    void release() {
        if (input_ != nullptr) {
            ::CloseHandle(input_);
            input_ = nullptr;
        }
        if (process_ != nullptr && ::WaitForSingleObject(process_, 10000) != WAIT_OBJECT_0)
            ::TerminateProcess(process_, 255);
    }

private:
    static std::wstring helperProgram() {
        std::wstring self(32768, L'\0');
        self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
        return (std::filesystem::path(self).parent_path() / L"oddsconv-hold-file.exe").native();
    }
    std::string readLine() {
        std::string line;
        char c = 0;
        DWORD got = 0;
        while (::ReadFile(output_, &c, 1, &got, nullptr) != 0 && got == 1 && c != '\n')
            line += c;
        return line;
    }

    HANDLE input_ = nullptr;
    HANDLE output_ = nullptr;
    HANDLE process_ = nullptr;
    std::string said_;
};

} // namespace oddsconv::test
