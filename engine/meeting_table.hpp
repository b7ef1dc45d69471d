// The meetings read in one run, and the lookups the converters share.
#pragma once

#include "settings/venue_registry.hpp"
#include "text/unicode.hpp"

#include <array>
#include <cstdint>

namespace oddsconv {

struct MeetingRecord {
    Text venueCode;  // 2 characters
    Text venueLabel; // as VenueAbbrev gives it
    Text slotDigit;  // "0" when read; "1" to "3" once its meeting file is written
    Text meetDate;   // 8 characters: four-digit year, month, day
    Text meetRound;  // 2 characters; stored, never written out
    Text meetDay;    // 2 characters
    Text meetKind;   // 1 character
    Text raceBets;   // "1" and twelve two-digit race codes, 25 characters
};

// Entries 1 to 26; entries above meetingCount() may hold an earlier run's
// meetings and are never read.
class MeetingTable {
public:
    static constexpr int kCapacity = 26;

    MeetingRecord& entry(int index) { return entries_.at(static_cast<std::size_t>(index - 1)); }
    const MeetingRecord& entry(int index) const {
        return entries_.at(static_cast<std::size_t>(index - 1));
    }

    std::int16_t meetingCount() const { return count_; }
    bool full() const { return count_ >= kCapacity; }

    // Sets the count to 0 and blanks the venue codes of entries 1 to 3.
    void reset();

    // Appends after the valid entries; the caller checks full() first.
    void append(MeetingRecord record);

private:
    std::array<MeetingRecord, kCapacity> entries_{};
    std::int16_t count_ = 0;
};

// The first two characters of the venue registered under the code (read as a
// number), "公営" for an unregistered code; the last matching row wins.
Text venueAbbrev(const VenueTable& venues, TextView code);

// Index of the first meeting with exactly this venue code that has a meeting
// file (slot digit above 0), or 0.
std::int16_t findMeeting(const MeetingTable& meetings, TextView code);

} // namespace oddsconv
