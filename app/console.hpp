// The standard streams of oddsconv-cli: where its messages go and where the
// answers to its questions come from. Text goes out and comes in as UTF-8.
// A Windows console is written with WriteConsoleW and read with ReadConsoleW,
// so that Japanese shows whatever the console's code page; everything else (a
// Linux terminal, a file, a pipe) gets and gives the UTF-8 bytes as they are.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace oddsconv {

enum class ConsoleStream { Output, Error };

class Console {
public:
    virtual ~Console() = default;

    // Writes UTF-8 text to the stream, at once.
    virtual void write(ConsoleStream stream, std::string_view utf8) = 0;

    // One line of input as UTF-8 without its line end (LF or CR LF); nothing
    // at the end of the input.
    virtual std::optional<std::string> readLine() = 0;

    // True when a person answers on the input: a terminal or a console, not a
    // file, a pipe or nothing.
    virtual bool interactive() const = 0;
};

// Streams that the caller gives (files, pipes), written and read as bytes.
class StreamConsole : public Console {
public:
    StreamConsole(std::FILE* in, std::FILE* out, std::FILE* err, bool interactive);

    void write(ConsoleStream stream, std::string_view utf8) override;
    std::optional<std::string> readLine() override;
    bool interactive() const override { return interactive_; }

private:
    std::FILE* in_;
    std::FILE* out_;
    std::FILE* err_;
    bool interactive_;
};

// The process's own standard input, output and error.
Console& processConsole();

} // namespace oddsconv
