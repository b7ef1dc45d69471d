// Runs the built oddsconv-cli as a program, for the tests of its behaviour:
// in a chosen current folder, with no terminal or console on its standard
// input, its standard output and error caught as bytes. On POSIX through the
// shell; on Windows (under Wine too) through CreateProcessW.
#pragma once

#include "engine/test_support.hpp"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include "platform/wide_text.hpp"
#include "support/windows_argument.hpp"

#include <windows.h>
#else
#include <array>
#include <sys/wait.h>
#endif

namespace oddsconv::test {

struct CliResult {
    int status; // the exit code; -1 when the program did not end by itself
    std::string out;
    std::string err;
};

// The program's arguments, UTF-8 each.
using CliArgs = std::vector<std::string>;

inline CliArgs operator+(CliArgs a, const CliArgs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An argument that holds a path, as a user would type it.
inline std::string pathArgument(const std::filesystem::path& path) {
    return toUtf8(textOf(path));
}

#ifdef _WIN32

// The command line that gives the program exactly these arguments when the C
// run time splits it.
inline std::wstring commandLine(const std::wstring& program, const CliArgs& args) {
    std::wstring line = quotedArgument(program);
    for (const std::string& arg : args)
        line += L" " + quotedArgument(platform::toWide(fromUtf8(arg)));
    return line;
}

// The environment block of this process with NAME=value settings put over it.
inline std::wstring environmentWith(const std::vector<std::string>& settings) {
    std::vector<std::wstring> entries;
    if (wchar_t* block = ::GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1)
            entries.emplace_back(entry);
        ::FreeEnvironmentStringsW(block);
    }
    for (const std::string& setting : settings) {
        const std::wstring wide = platform::toWide(fromUtf8(setting));
        const std::wstring name = wide.substr(0, wide.find(L'=') + 1);
        std::erase_if(entries, [&](const std::wstring& entry) {
            return ::CompareStringOrdinal(entry.c_str(), static_cast<int>(name.size()),
                                          name.c_str(), static_cast<int>(name.size()),
                                          TRUE) == CSTR_EQUAL;
        });
        entries.push_back(wide);
    }
    std::wstring out;
    for (const std::wstring& entry : entries)
        out += entry + L'\0';
    return out + L'\0';
}

// oddsconv-cli.exe beside the test programs' folder: ../app/ from here.
inline std::wstring cliProgram() {
    std::wstring self(32768, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return (std::filesystem::path(self).parent_path() / L".." / L"app" / L"oddsconv-cli.exe")
        .native();
}

inline HANDLE inheritableFile(const std::filesystem::path& path, DWORD access, DWORD creation) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs oddsconv-cli in a folder with NUL as its standard input; `env` holds
// NAME=value settings for its environment.
inline CliResult runCli(const std::filesystem::path& folder, const CliArgs& args,
                        const std::vector<std::string>& env = {}) {
    TempFolder streams;
    const HANDLE in = inheritableFile(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = inheritableFile(streams / "stdout.txt", GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = inheritableFile(streams / "stderr.txt", GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const std::wstring program = cliProgram();
    std::wstring line = commandLine(program, args);
    std::wstring environment = environmentWith(env);
    const BOOL started = ::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                          CREATE_UNICODE_ENVIRONMENT, environment.data(),
                                          folder.c_str(), &startup, &process);
    for (HANDLE handle : {in, out, err})
        ::CloseHandle(handle);
    if (started == 0)
        return {-1, {}, "CreateProcessW failed: " + std::to_string(::GetLastError())};
    CliResult result{-1, {}, {}};
    // A program that waits for an answer it never gets would hang the suite.
    if (::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        if (::GetExitCodeProcess(process.hProcess, &code) != 0)
            result.status = static_cast<int>(code);
    } else {
        ::TerminateProcess(process.hProcess, 255);
        ::WaitForSingleObject(process.hProcess, INFINITE);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    result.out = readBytes(streams / "stdout.txt");
    result.err = readBytes(streams / "stderr.txt");
    return result;
}

#else

// The argument quoted for the shell.
inline std::string shellQuoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs oddsconv-cli in a folder with no terminal on standard input; `env`
// holds NAME=value settings for its environment.
inline CliResult runCli(const std::filesystem::path& folder, const CliArgs& args,
                        const std::vector<std::string>& env = {}) {
    const std::filesystem::path errFile = folder / "stderr.txt";
    std::string command = "cd " + shellQuoted(folder.string()) + " &&";
    for (const std::string& setting : env) {
        const std::size_t eq = setting.find('=');
        command += " " + setting.substr(0, eq + 1) + shellQuoted(setting.substr(eq + 1));
    }
    command += " " + shellQuoted(ODDSCONV_CLI_PATH);
    for (const std::string& arg : args)
        command += " " + shellQuoted(arg);
    command += " </dev/null 2>" + shellQuoted(errFile.string());
    CliResult result{};
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, {}, "popen failed"};
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.out.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = readBytes(errFile);
    std::filesystem::remove(errFile);
    return result;
}

#endif

} // namespace oddsconv::test
