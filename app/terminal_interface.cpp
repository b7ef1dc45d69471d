#include "app/terminal_interface.hpp"

#include "app/cli_options.hpp"

#include <algorithm>
#include <expected>
#include <string>

namespace oddsconv {

namespace {

constexpr TextView kChoiceMessage = U"変換する開催を３場まで選択してください。";

// The list positions (0-based, ascending, each once) of 1-based line numbers,
// or the first number that is no line of the list.
std::expected<std::vector<int>, int> linesMarked(const std::vector<int>& numbers,
                                                 std::size_t lines) {
    std::vector<int> marks;
    for (int n : numbers) {
        if (n < 1 || static_cast<std::size_t>(n) > lines)
            return std::unexpected(n);
        marks.push_back(n - 1);
    }
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    return marks;
}

} // namespace

std::string terminalText(TextView text) {
    std::string out = toDisplayUtf8(text);
    std::string::size_type at = 0;
    while ((at = out.find("\r\n", at)) != std::string::npos)
        out.erase(at, 1);
    std::replace(out.begin(), out.end(), '\r', '\n');
    return out;
}

TerminalInterface::TerminalInterface(bool yes, std::optional<std::vector<int>> select,
                                     bool interactive, std::FILE* in, std::FILE* out,
                                     std::FILE* err)
    : yes_(yes), select_(std::move(select)), interactive_(interactive), in_(in), out_(out),
      err_(err) {}

void TerminalInterface::showMessage(TextView text, MessageIcon icon) {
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
    const std::expected<std::vector<int>, int> marks = linesMarked(numbers, lines);
    if (!marks) {
        std::fprintf(err_, "--select: %d は一覧にありません (1-%zu)。\n", marks.error(), lines);
        return std::nullopt;
    }
    if (marks->empty() || marks->size() > 3) {
        showMessage(kChoiceMessage, MessageIcon::Error);
        return std::nullopt;
    }
    return *marks;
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
        const std::optional<std::vector<int>> numbers = parseSelectList(*answer);
        if (numbers) {
            const std::expected<std::vector<int>, int> marks = linesMarked(*numbers, lines.size());
            if (marks && !marks->empty() && marks->size() <= 3)
                return *marks;
        }
        // As in the dialog: the message, then a new choice.
        showMessage(kChoiceMessage, MessageIcon::Error);
    }
}

} // namespace oddsconv
