// The engine's user interface on a terminal or under a scheduler.
#pragma once

#include "app/console.hpp"
#include "engine/user_interface.hpp"

#include <optional>
#include <vector>

namespace oddsconv {

class TerminalInterface : public UserInterface {
public:
    // Questions are asked only when the console is interactive (a person
    // answers on its input).
    TerminalInterface(bool yes, std::optional<std::vector<int>> select, Console& console);

    // Quiet: the information messages (the completion message) are not shown.
    void setQuiet(bool quiet) { quiet_ = quiet; }

    // The last message shown (also one kept back by quiet), for the log.
    const Text& lastMessage() const { return lastMessage_; }

    void showMessage(TextView text, MessageIcon icon) override;
    bool askYesNo(TextView question, MessageIcon icon) override;
    std::optional<std::vector<int>> chooseMeetings(const std::vector<Text>& lines) override;

private:
    std::optional<std::vector<int>> marksOf(const std::vector<int>& numbers, std::size_t lines);

    bool yes_;
    std::optional<std::vector<int>> select_;
    Console& console_;
    bool quiet_ = false;
    Text lastMessage_;
};

// Message text for a terminal: UTF-8, CR LF as a line break.
std::string terminalText(TextView text);

// Writes the text to the stream as terminalText gives it.
void writeTerminal(Console& console, ConsoleStream stream, TextView text);

// The same to the process's own standard output or error.
void writeTerminal(ConsoleStream stream, TextView text);

} // namespace oddsconv
