#include "engine/meeting_choice.hpp"

#include <algorithm>

namespace oddsconv {

std::expected<std::vector<int>, ChoiceRefusal> checkMeetingChoice(std::span<const int> marks,
                                                                  std::size_t lines) {
    int previous = -1;
    for (const int p : marks) {
        if (p <= previous || static_cast<std::size_t>(p) >= lines)
            return std::unexpected(ChoiceRefusal::NotInList);
        previous = p;
    }
    if (marks.empty() || marks.size() > kMostChosenMeetings)
        return std::unexpected(ChoiceRefusal::Count);
    return std::vector<int>(marks.begin(), marks.end());
}

std::expected<std::vector<int>, int> marksOfLineNumbers(std::span<const int> numbers,
                                                        std::size_t lines) {
    std::vector<int> marks;
    for (const int n : numbers) {
        if (n < 1 || static_cast<std::size_t>(n) > lines)
            return std::unexpected(n);
        marks.push_back(n - 1);
    }
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    return marks;
}

} // namespace oddsconv
