// The race header of ZO and UO files and the 142-byte head that their records
// share; also the source-field reads that the DE converter uses alike.
#pragma once

#include "engine/meeting_table.hpp"
#include "engine/odds_context.hpp"
#include "engine/source_image.hpp"
#include "text/unicode.hpp"

#include <cstddef>
#include <cstdint>

namespace oddsconv {

// The most runners a record holds; a larger count in a file is cut to it.
inline constexpr int kMaxRunners = 18;

// A runner count as read (0 or more) limited to 0..kMaxRunners.
int clampRunnerCount(std::int64_t count);

// The field at a 1-based position, padded with blanks to `width` bytes when the
// file ends inside it, so a record keeps its byte positions.
Text takeFieldPadded(const SourceImage& image, std::size_t position, std::size_t width);

// The race name, 56 bytes once written: under SPAT4 the 38 bytes at the
// position and 18 blanks; under D-net the 28 bytes at the position joined to
// the 26 bytes 40 bytes further on, and 2 blanks.
Text readRaceName(const SourceImage& image, SourceLayout layout, std::size_t position);

// How the two characters of race_no are taken.
enum class RaceNoRule {
    TwoBytes,    // the two bytes at the position
    DecodeToEnd, // the first two characters of everything from the position
};

// Where the header fields of an odds file begin.
struct RaceHeaderPositions {
    std::size_t raceNo;
    std::size_t postTime;
    std::size_t raceName;
    std::size_t runnerCount;
    std::size_t venueCode;
};

// The header fields of a ZO or UO file, with the venue label of its code.
struct RaceHeader {
    Text raceNo;     // exactly 2 characters
    Text postTime;   // the 5 bytes
    Text raceName;   // 56 bytes once written
    int runnerCount; // as read, limited to 0..kMaxRunners
    Text venueCode;  // the 2 bytes as taken (shorter at the end of the file)
    Text venueLabel; // venueAbbrev of the code
};

RaceHeader readRaceHeader(const OddsContext& context, const RaceHeaderPositions& positions,
                          RaceNoRule raceNoRule);

// Bytes 1 to 142 of the ZO and UO records: meet_date, twenty blanks, venue
// label, "9999", meet_day, "0", meet_kind, race_no, "0", post_time, race name,
// thirty-six blanks, runner count in two characters.
Text oddsRecordHead(const MeetingRecord& meeting, const RaceHeader& race);

} // namespace oddsconv
