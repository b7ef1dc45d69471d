// The standard streams on Windows. A console is written and read in UTF-16,
// so that Japanese shows whatever code page the console has; a file or a pipe
// (a batch file's redirection, Task Scheduler) gets the UTF-8 bytes with no
// CR put before each LF: the same bytes as on Linux.
#include "app/console.hpp"

#include "platform/wide_text.hpp"
#include "text/unicode.hpp"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <utility>

namespace oddsconv {
namespace {

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

// Code units per WriteConsoleW call: older consoles refuse large writes.
constexpr std::size_t kConsoleChunk = 8192;

class WindowsConsole : public Console {
public:
    WindowsConsole()
        : bytes_(stdin, stdout, stderr, false), in_(::GetStdHandle(STD_INPUT_HANDLE)),
          out_(::GetStdHandle(STD_OUTPUT_HANDLE)), err_(::GetStdHandle(STD_ERROR_HANDLE)),
          inConsole_(isConsole(in_)), outConsole_(isConsole(out_)), errConsole_(isConsole(err_)) {
        if (!outConsole_)
            ::_setmode(::_fileno(stdout), _O_BINARY);
        if (!errConsole_)
            ::_setmode(::_fileno(stderr), _O_BINARY);
    }

    void write(ConsoleStream stream, std::string_view utf8) override {
        const bool output = stream == ConsoleStream::Output;
        if (!(output ? outConsole_ : errConsole_)) {
            bytes_.write(stream, utf8);
            return;
        }
        const std::wstring wide = platform::toWide(fromUtf8(utf8));
        const HANDLE handle = output ? out_ : err_;
        for (std::size_t done = 0; done < wide.size();) {
            std::size_t count = std::min(wide.size() - done, kConsoleChunk);
            // Never a surrogate pair cut in two.
            if (count > 1 && done + count < wide.size() && wide[done + count - 1] >= 0xD800 &&
                wide[done + count - 1] <= 0xDBFF)
                --count;
            DWORD written = 0;
            if (::WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(count), &written,
                                nullptr) == 0 ||
                written == 0)
                return;
            done += written;
        }
    }

    std::optional<std::string> readLine() override {
        if (!inConsole_)
            return bytes_.readLine();
        for (;;) {
            if (const std::size_t end = pending_.find(L'\n'); end != std::wstring::npos) {
                std::wstring line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return lineText(std::move(line));
            }
            wchar_t buffer[256];
            DWORD got = 0;
            if (::ReadConsoleW(in_, buffer, static_cast<DWORD>(std::size(buffer)), &got, nullptr) ==
                    0 ||
                got == 0) {
                // The input is closed (or Ctrl+C ended the read).
                if (pending_.empty())
                    return std::nullopt;
                return lineText(std::exchange(pending_, std::wstring()));
            }
            pending_.append(buffer, got);
        }
    }

    bool interactive() const override { return inConsole_; }

private:
    // A line typed on the console, without CR; Ctrl+Z at its start ends the
    // input, as it does for every console program.
    static std::optional<std::string> lineText(std::wstring line) {
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        if (!line.empty() && line.front() == L'\x1A')
            return std::nullopt;
        return toDisplayUtf8(platform::fromWide(line));
    }

    StreamConsole bytes_;
    HANDLE in_;
    HANDLE out_;
    HANDLE err_;
    bool inConsole_;
    bool outConsole_;
    bool errConsole_;
    std::wstring pending_;
};

} // namespace

Console& processConsole() {
    static WindowsConsole console;
    return console;
}

} // namespace oddsconv
