/*
 * Passes bytes between the program and three C streams that the caller supplies and that are not
 * closed here.
 */
#include "app/console.hpp"

namespace oddsconv {

StreamConsole::StreamConsole(std::FILE* in, std::FILE* out, std::FILE* err, bool interactive)
    : in_(in), out_(out), err_(err), interactive_(interactive) {}

void StreamConsole::write(ConsoleStream stream, std::string_view utf8) {
    std::FILE* file = stream == ConsoleStream::Output ? out_ : err_;
    std::fwrite(utf8.data(), 1, utf8.size(), file);
    std::fflush(file);
}

std::optional<std::string> StreamConsole::readLine() {
    std::string line;
    int c;
    while ((c = std::fgetc(in_)) != EOF && c != '\n')
        line += static_cast<char>(c);
    // Input that ends without a line feed still yields its last line; an end with nothing read
    // gives nothing.
    if (c == EOF && line.empty())
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace oddsconv
