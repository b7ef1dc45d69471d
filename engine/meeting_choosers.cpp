/*
 * Turns the table of meetings read from the source into the 1-based indices to convert, or a
 * RunFailure saying why there are none. The choosers draw on the same steps: take the whole table
 * when it is small, look venue codes up, or turn marks on a list into indices. Two of them store
 * the venue codes of a successful choice, so the same object has to serve repeated reads of one
 * run for that choice to hold.
 */
#include "engine/meeting_choosers.hpp"

#include "engine/meeting_choice.hpp"
#include "engine/number_text.hpp"

namespace oddsconv {
namespace {

std::unexpected<RunFailure> refused(RunFailureKind kind, Text what) {
    return std::unexpected(RunFailure{kind, std::move(what), {}, {}, {}});
}

std::expected<std::vector<std::int16_t>, RunFailure> byVenues(const MeetingTable& meetings,
                                                              const std::vector<int>& venues) {
    auto found = meetingsOfVenues(meetings, venues);
    if (!found)
        return refused(RunFailureKind::VenueNotFound, venueNotFoundMessage(found.error()));
    return std::move(*found);
}

// Marks count list lines from 0 and table entries count from 1, so marks 0 and 4 become indices 1
// and 5. Both callers run checkMeetingChoice on the marks first.
std::vector<std::int16_t> indicesOfMarks(const std::vector<int>& marks) {
    std::vector<std::int16_t> chosen;
    for (const int p : marks)
        chosen.push_back(static_cast<std::int16_t>(p + 1));
    return chosen;
}

} // namespace

std::optional<std::vector<std::int16_t>> everyMeetingIfFew(const MeetingTable& meetings) {
    // An empty table passes this test as well: the result is then an empty list, not nullopt, and
    // callers return it as a success.
    if (static_cast<std::size_t>(meetings.meetingCount()) > kMostChosenMeetings)
        return std::nullopt;
    std::vector<std::int16_t> chosen;
    for (std::int16_t i = 1; i <= meetings.meetingCount(); ++i)
        chosen.push_back(i);
    return chosen;
}

std::expected<std::vector<std::int16_t>, RunFailure>
AskingChooser::choose(const MeetingTable& meetings) {
    if (auto all = everyMeetingIfFew(meetings))
        return std::move(*all);
    if (venues_) {
        // When the stored codes can no longer be looked up, the error is dropped and the user is
        // asked again.
        if (auto again = meetingsOfVenues(meetings, *venues_))
            return std::move(*again);
    }
    std::vector<Text> lines;
    for (std::int16_t i = 1; i <= meetings.meetingCount(); ++i)
        lines.push_back(meetingListLine(meetings.entry(i)));
    const std::optional<std::vector<int>> marked = ui_.chooseMeetings(lines);
    // A choice the interface should have refused counts as a closed dialog.
    if (!marked || !checkMeetingChoice(*marked, lines.size()))
        return refused(RunFailureKind::ChoiceClosed, {});
    std::vector<std::int16_t> chosen = indicesOfMarks(*marked);
    // Stored after the checks above, so a closed dialog leaves nothing to repeat.
    venues_ = venuesOf(meetings, chosen);
    return chosen;
}

std::expected<std::vector<std::int16_t>, RunFailure>
VenueChooser::choose(const MeetingTable& meetings) {
    if (onlyBeyondThree_) {
        if (auto all = everyMeetingIfFew(meetings))
            return std::move(*all);
    }
    return byVenues(meetings, venues_);
}

std::expected<std::vector<std::int16_t>, RunFailure>
LineChooser::choose(const MeetingTable& meetings) {
    // There is no shortcut for small tables here: with two meetings and one line given, one
    // meeting is chosen.
    if (venues_)
        return byVenues(meetings, *venues_);
    const std::size_t lines = static_cast<std::size_t>(meetings.meetingCount());
    const auto marks = marksOfLineNumbers(lines_, lines);
    if (!marks)
        return refused(RunFailureKind::ChoiceRefused,
                       U"番号 " + decimalText(marks.error()) + U" は一覧にありません。");
    if (!checkMeetingChoice(*marks, lines))
        return refused(RunFailureKind::ChoiceRefused, Text(kChoiceRefused));
    std::vector<std::int16_t> chosen = indicesOfMarks(*marks);
    venues_ = venuesOf(meetings, chosen);
    return chosen;
}

std::expected<std::vector<std::int16_t>, RunFailure>
FewMeetingsChooser::choose(const MeetingTable& meetings) {
    if (auto all = everyMeetingIfFew(meetings))
        return std::move(*all);
    return refused(RunFailureKind::TooManyMeetings, Text(kTooManyMeetings));
}

} // namespace oddsconv
