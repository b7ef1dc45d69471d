/*
 * Keeps the run's meetings in a fixed array whose valid part is bounded by the count, and resolves
 * venue codes to labels and entries.
 */
#include "engine/meeting_table.hpp"

#include "engine/number_text.hpp"

namespace oddsconv {

void MeetingTable::reset() {
    count_ = 0;
    for (int i = 1; i <= 3; ++i)
        entry(i).venueCode = U"  ";
}

void MeetingTable::append(MeetingRecord record) {
    if (full())
        return;
    ++count_;
    entry(count_) = std::move(record);
}

Text venueAbbrev(const VenueTable& venues, TextView code) {
    Text label = U"公営";
    // Compared as numbers, so " 5" and "05" match the same row.
    const std::int64_t n = readNumber(code);
    for (int r = 0; r < venues.venueCount(); ++r) {
        const VenueEntry& row = venues.row(r);
        if (readNumber(row.code) == n)
            label = row.name.substr(0, 2);
    }
    return label;
}

std::int16_t findMeeting(const MeetingTable& meetings, TextView code) {
    for (std::int16_t i = 1; i <= meetings.meetingCount(); ++i) {
        const MeetingRecord& m = meetings.entry(i);
        // Compared as text, unlike venueAbbrev: " 5" does not find "05".
        if (m.venueCode == code && readNumber(m.slotDigit) > 0)
            return i;
    }
    return 0;
}

} // namespace oddsconv
