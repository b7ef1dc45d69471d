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
    while ((at = out.find("\r\n", at)) != std::string::npos)
        out.erase(at, 1);
    std::replace(out.begin(), out.end(), '\r', '\n');
    return out;
}

void writeTerminal(std::FILE* stream, TextView text) {
    std::fputs(terminalText(text).c_str(), stream);
    std::fflush(stream);
}

TerminalInterface::TerminalInterface(bool yes, std::optional<std::vector<int>> select,
                                     bool interactive, std::FILE* in, std::FILE* out,
                                     std::FILE* err)
    : yes_(yes), select_(std::move(select)), interactive_(interactive), in_(in), out_(out),
      err_(err) {}

void TerminalInterface::showMessage(TextView text, MessageIcon icon) {
    lastMessage_ = text;
    if (quiet_ && icon == MessageIcon::Information)
        return;
    std::FILE* stream = icon == MessageIcon::Information ? out_ : err_;
    std::fprintf(stream, "%s\n", terminalText(text).c_str());
    std::fflush(stream);
}

std::optional<std::string> TerminalInterface::readLine() {
    std::string line;
    int c;
    while ((c = std::fgetc(in_)) != EOF && c != '\n')
        line += static_cast<char>(c);
    if (c == EOF && line.empty())
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

bool TerminalInterface::askYesNo(TextView question, MessageIcon) {
    const std::string text = terminalText(question);
    if (yes_) {
        std::fprintf(err_, "%s [Y/n] y (--yes)\n", text.c_str());
        return true;
    }
    if (!interactive_) {
        std::fprintf(err_, "%s [Y/n] n (no terminal; --yes answers Yes)\n", text.c_str());
        return false;
    }
    for (;;) {
        std::fprintf(err_, "%s [Y/n] ", text.c_str());
        std::fflush(err_);
        const std::optional<std::string> answer = readLine();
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
        std::fprintf(err_, "--select: %d は一覧にありません (1-%zu)。\n", marks.error(), lines);
        return std::nullopt;
    }
    const auto choice = checkMeetingChoice(*marks, lines);
    if (!choice) {
        showMessage(kChoiceRefused, MessageIcon::Error);
        return std::nullopt;
    }
    return *choice;
}

std::optional<std::vector<int>> TerminalInterface::chooseMeetings(const std::vector<Text>& lines) {
    if (select_)
        return marksOf(*select_, lines.size());
    std::FILE* list = interactive_ ? out_ : err_;
    std::fprintf(list, "投票要項の選択\n");
    for (std::size_t i = 0; i < lines.size(); ++i)
        std::fprintf(list, "%3zu  %s\n", i + 1, terminalText(lines[i]).c_str());
    if (!interactive_) {
        std::fprintf(err_,
                     "--select で変換する開催を３場まで指定してください (例 --select 1,2,3)。\n");
        return std::nullopt;
    }
    for (;;) {
        std::fprintf(out_, "変換する開催の番号 (例 1,3,4): ");
        std::fflush(out_);
        const std::optional<std::string> answer = readLine();
        if (!answer)
            return std::nullopt;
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
