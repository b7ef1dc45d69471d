/*
 * Turns the ways of naming meetings into one another and checks a choice. Marks are 0-based list
 * positions, typed line numbers are 1-based, and table indices are 1-based too. Refusals come back
 * as error values.
 */
#include "engine/meeting_choice.hpp"

#include "engine/number_text.hpp"

#include <algorithm>

namespace oddsconv {

std::expected<std::vector<int>, ChoiceRefusal> checkMeetingChoice(std::span<const int> marks,
                                                                  std::size_t lines) {
    // Starting at -1 lets position 0 pass and refuses negative ones before the cast to an unsigned
    // type.
    int previous = -1;
    for (const int p : marks) {
        if (p <= previous || static_cast<std::size_t>(p) >= lines)
            return std::unexpected(ChoiceRefusal::NotInList);
        previous = p;
    }
    // Runs after the positions are checked: 0,1,2,3 of five lines gives Count, but 0,0,1,2 gives
    // NotInList.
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
    // Typed numbers 3,1,3 become marks 0,2.
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    return marks;
}

std::expected<std::vector<std::int16_t>, int> meetingsOfVenues(const MeetingTable& meetings,
                                                               std::span<const int> venues) {
    std::vector<std::int16_t> chosen;
    for (const int venue : venues) {
        // Zero means not found, as table indices start at 1. With venue codes 5,7,5 in the table,
        // asking for 5,5 gives indices 1,3, and a third 5 is the error.
        std::int16_t found = 0;
        for (std::int16_t i = 1; i <= meetings.meetingCount() && found == 0; ++i) {
            if (readNumber(meetings.entry(i).venueCode) == venue &&
                std::find(chosen.begin(), chosen.end(), i) == chosen.end())
                found = i;
        }
        if (found == 0)
            return std::unexpected(venue);
        chosen.push_back(found);
    }
    return chosen;
}

// Keeps the order and repeats of the indices.
std::vector<int> venuesOf(const MeetingTable& meetings, std::span<const std::int16_t> indices) {
    std::vector<int> venues;
    for (const std::int16_t i : indices)
        venues.push_back(static_cast<int>(readNumber(meetings.entry(i).venueCode)));
    return venues;
}

Text meetingListLine(const MeetingRecord& meeting) {
    return U"[ " + meeting.venueCode + U" ]  " + meeting.venueLabel;
}

Text venueNotFoundMessage(int venue) {
    return U"開催地 " + decimalText(venue) + U" の投票要項がありません。";
}

} // namespace oddsconv
