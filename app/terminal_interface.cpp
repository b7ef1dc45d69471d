/*
 * Puts the engine's messages, questions and meeting list on the console, and answers from the
 * command line's settings where they are given. The engine's text goes through terminalText first,
 * so its line breaks suit a terminal. Questions, warnings and errors go to the error stream, which
 * leaves standard output to information and the interactive selection. A meeting choice, given or
 * typed, goes from line numbers to marks and then through checkMeetingChoice.
 */
#include "app/terminal_interface.hpp"

#include "app/cli_options.hpp"
#include "engine/meeting_choice.hpp"

#include <algorithm>
#include <expected>
#include <string>

namespace oddsconv {

std::string terminalText(TextView text) {
    std::string out = toDisplayUtf8(text);
    std::string::size_type at = 0;
    // The pairs must go before the single CRs are replaced, or each CR LF would become two line
    // breaks. After the erase, at stands on the LF, so the search goes on from there.
    while ((at = out.find("\r\n", at)) != std::string::npos)
        out.erase(at, 1);
    std::replace(out.begin(), out.end(), '\r', '\n');
    return out;
}

void writeTerminal(Console& console, ConsoleStream stream, TextView text) {
    console.write(stream, terminalText(text));
}

void writeTerminal(ConsoleStream stream, TextView text) {
    writeTerminal(processConsole(), stream, text);
}

namespace {

// A number right-aligned in three columns, as the list marks are.
std::string listMark(std::size_t n) {
    // 7 gives "  7" and 12 gives " 12"; longer numbers stay whole. The size test also keeps the
    // unsigned 3 - size from wrapping.
    std::string digits = std::to_string(n);
    return digits.size() < 3 ? std::string(3 - digits.size(), ' ') + digits : digits;
}

} // namespace

TerminalInterface::TerminalInterface(bool yes, std::optional<std::vector<int>> select,
                                     Console& console)
    : yes_(yes), select_(std::move(select)), console_(console) {}

void TerminalInterface::showMessage(TextView text, MessageIcon icon) {
    // Stored before the quiet test, whose return would otherwise leave an older message for the
    // log.
    lastMessage_ = text;
    if (quiet_ && icon == MessageIcon::Information)
        return;
    const ConsoleStream stream =
        icon == MessageIcon::Information ? ConsoleStream::Output : ConsoleStream::Error;
    console_.write(stream, terminalText(text) + "\n");
}

bool TerminalInterface::askYesNo(TextView question, MessageIcon) {
    const std::string text = terminalText(question);
    // Tested before the console, so --yes also answers where nobody can type. The question is
    // still written, with its answer.
    if (yes_) {
        console_.write(ConsoleStream::Error, text + " [Y/n] y (--yes)\n");
        return true;
    }
    // No answer can be typed here, so the question counts as refused instead of waiting for input.
    if (!console_.interactive()) {
        console_.write(ConsoleStream::Error,
                       text + " [Y/n] n (端末がありません。--yes で「はい」と答えます)\n");
        return false;
    }
    for (;;) {
        console_.write(ConsoleStream::Error, text + " [Y/n] ");
        const std::optional<std::string> answer = console_.readLine();
        // No line at all means No, while an empty line means Yes. The comparison is exact: "YES"
        // is asked again.
        if (!answer)
            return false;
        if (answer->empty() || *answer == "y" || *answer == "Y" || *answer == "yes")
            return true;
        if (*answer == "n" || *answer == "N" || *answer == "no")
            return false;
    }
}

std::optional<std::vector<int>> TerminalInterface::marksOf(const std::vector<int>& numbers,
                                                           std::size_t lines) {
    const std::expected<std::vector<int>, int> marks = marksOfLineNumbers(numbers, lines);
    if (!marks) {
        console_.write(ConsoleStream::Error, "--select: " + std::to_string(marks.error()) +
                                                 " は一覧にありません (1-" + std::to_string(lines) +
                                                 ")。\n");
        return std::nullopt;
    }
    // The numbers are on the list, but the choice as a whole can still be refused. There is no
    // second try, as the given numbers would stay the same.
    const auto choice = checkMeetingChoice(*marks, lines);
    if (!choice) {
        showMessage(kChoiceRefused, MessageIcon::Error);
        return std::nullopt;
    }
    return *choice;
}

std::optional<std::vector<int>> TerminalInterface::chooseMeetings(const std::vector<Text>& lines) {
    // Given numbers settle the choice before the list is written or anything is asked.
    if (select_)
        return marksOf(*select_, lines.size());
    const bool interactive = console_.interactive();
    const ConsoleStream list = interactive ? ConsoleStream::Output : ConsoleStream::Error;
    std::string text = "投票要項の選択\n";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += listMark(i + 1) + "  " + terminalText(lines[i]) + "\n";
    console_.write(list, text);
    if (!interactive) {
        console_.write(ConsoleStream::Error,
                       "--select で変換する開催を３場まで指定してください (例 --select 1,2,3)。\n");
        return std::nullopt;
    }
    for (;;) {
        console_.write(ConsoleStream::Output, "変換する開催の番号 (例 1,3,4): ");
        const std::optional<std::string> answer = console_.readLine();
        if (!answer)
            return std::nullopt;
        // Unreadable text, a number off the list and a refused choice all end at the same message
        // below.
        if (const std::optional<std::vector<int>> numbers = parseSelectList(*answer)) {
            const auto marks = marksOfLineNumbers(*numbers, lines.size());
            if (marks) {
                if (const auto choice = checkMeetingChoice(*marks, lines.size()))
                    return *choice;
            }
        }
        // As in the dialog: the message, then a new choice.
        showMessage(kChoiceRefused, MessageIcon::Error);
    }
}

} // namespace oddsconv
