// The one rule for choosing meetings: at most three of the meetings a run has
// read are converted, and a choice of none or of more than three is refused
// with one message. The selection dialog, the terminal prompt, --select and
// the run itself all check a choice here.
#pragma once

#include "engine/meeting_table.hpp"
#include "text/unicode.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <vector>

namespace oddsconv {

// The most meetings one run converts (meeting files A, B and C).
inline constexpr std::size_t kMostChosenMeetings = 3;

// The refusal of a choice of none or of more than three meetings.
inline constexpr TextView kChoiceRefused = U"変換する開催を３場まで選択してください。";

// Why a choice is refused.
enum class ChoiceRefusal {
    Count,     // none, or more than kMostChosenMeetings: kChoiceRefused
    NotInList, // a position that is no line of the list, or positions out of order
};

// A choice of list positions (0-based) of a list of `lines` lines: accepted
// when it marks one to three lines, each once, in list order.
std::expected<std::vector<int>, ChoiceRefusal> checkMeetingChoice(std::span<const int> marks,
                                                                  std::size_t lines);

// 1-based line numbers (as a person types them) as list positions, in list
// order, each line once; the first number that is no line of the list is the
// error.
std::expected<std::vector<int>, int> marksOfLineNumbers(std::span<const int> numbers,
                                                        std::size_t lines);

// The meetings of venues, by venue code (0 to 99) in the order given, which
// is the order of the meeting files A, B and C: for each code, the first
// meeting of the table with that code that is not chosen yet. A choice that
// stays the same while guideline files are added during the day. The error is
// the first code that no meeting has.
std::expected<std::vector<std::int16_t>, int> meetingsOfVenues(const MeetingTable& meetings,
                                                               std::span<const int> venues);

// The venue codes (as numbers) of meetings of the table, given by index.
std::vector<int> venuesOf(const MeetingTable& meetings, std::span<const std::int16_t> indices);

// The line of a meeting in the selection list: "[ ", code, " ]  ", label.
Text meetingListLine(const MeetingRecord& meeting);

// The message for a venue code that no guideline file of the run has.
Text venueNotFoundMessage(int venue);

} // namespace oddsconv
