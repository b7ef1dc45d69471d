// The engine's user interface on a terminal or under a scheduler.
#pragma once

#include "engine/user_interface.hpp"

#include <cstdio>
#include <optional>
#include <vector>

namespace oddsconv {

class TerminalInterface : public UserInterface {
public:
    // interactive: standard input is a terminal that can answer questions.
    TerminalInterface(bool yes, std::optional<std::vector<int>> select, bool interactive,
                      std::FILE* in = stdin, std::FILE* out = stdout, std::FILE* err = stderr);

    // Quiet: the information messages (the completion message) are not shown.
    void setQuiet(bool quiet) { quiet_ = quiet; }

    // The last message shown (also one kept back by quiet), for the log.
    const Text& lastMessage() const { return lastMessage_; }

    void showMessage(TextView text, MessageIcon icon) override;
    bool askYesNo(TextView question, MessageIcon icon) override;
    std::optional<std::vector<int>> chooseMeetings(const std::vector<Text>& lines) override;

private:
    std::optional<std::vector<int>> marksOf(const std::vector<int>& numbers, std::size_t lines);
    std::optional<std::string> readLine();

    bool yes_;
    std::optional<std::vector<int>> select_;
    bool interactive_;
    bool quiet_ = false;
    Text lastMessage_;
    std::FILE* in_;
    std::FILE* out_;
    std::FILE* err_;
};

// Message text for a terminal: UTF-8, CR LF as a line break.
std::string terminalText(TextView text);

// Writes the text to the stream as terminalText gives it.
void writeTerminal(std::FILE* stream, TextView text);

} // namespace oddsconv
