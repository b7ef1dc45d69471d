/*
 * Reads the race header out of an odds file and assembles the head of the output records from it
 * and the matching meeting. Fields are padded or cut while being read, because the layout takes
 * several of them at their own length and a short one would shift everything after it.
 */
#include "engine/odds_record_head.hpp"

#include "engine/fixed_text.hpp"
#include "engine/number_text.hpp"

#include <algorithm>
#include <array>

namespace oddsconv {

namespace {

// Holds references, so it must not outlive the meeting and race it was built from; oddsRecordHead
// uses it within one expression.
struct HeadSource {
    const MeetingRecord& meeting;
    const RaceHeader& race;
};

using HeadField = LayoutField<HeadSource>;

// The widths give 142 bytes when the label takes 4, the post time 5 and the race name 56. The
// label comes from the race header, while date, day and kind come from the meeting.
constexpr std::array<HeadField, 13> kHeadLayout{{
    {"meet_date", 8, [](const HeadSource& s) -> FieldText { return s.meeting.meetDate; }},
    {"blanks", 20, [](const HeadSource&) -> FieldText { return U""; }},
    {"venue label", kAsIs, [](const HeadSource& s) -> FieldText { return s.race.venueLabel; }},
    {"9999", 4, [](const HeadSource&) -> FieldText { return U"9999"; }},
    {"meet_day", 2, [](const HeadSource& s) -> FieldText { return s.meeting.meetDay; }},
    {"0", 1, [](const HeadSource&) -> FieldText { return U"0"; }},
    {"meet_kind", 1, [](const HeadSource& s) -> FieldText { return s.meeting.meetKind; }},
    {"race_no", 2, [](const HeadSource& s) -> FieldText { return s.race.raceNo; }},
    {"0", 1, [](const HeadSource&) -> FieldText { return U"0"; }},
    {"post_time", kAsIs, [](const HeadSource& s) -> FieldText { return s.race.postTime; }},
    {"race_name", kAsIs, [](const HeadSource& s) -> FieldText { return s.race.raceName; }},
    {"blanks", 36, [](const HeadSource&) -> FieldText { return U""; }},
    {"runner_count", 2,
     [](const HeadSource& s) -> FieldText { return twoCharNumber(s.race.runnerCount); }},
}};

} // namespace

int clampRunnerCount(std::int64_t count) {
    // Clamped before the cast, so a huge count becomes 18 instead of being truncated to some other
    // int.
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, kMaxRunners));
}

Text takeFieldPadded(const SourceImage& image, std::size_t position, std::size_t width) {
    Text text = image.takeField(position, width);
    // The decoding keeps every byte, so the bytes present are those taken.
    const std::size_t present = position >= 1 && position <= image.size()
                                    ? std::min(width, image.size() - position + 1)
                                    : 0;
    // Padding is counted in source bytes, since a double-byte character is one element of the
    // text. With 100 bytes, position 98 and width 5, three bytes are present and two blanks
    // follow; a position past the end gives blanks alone.
    text.append(width - present, U' ');
    return text;
}

Text readRaceName(const SourceImage& image, SourceLayout layout, std::size_t position) {
    // Both layouts reach the same length: 28 + 26 + 2 and 38 + 18 are each 56.
    if (layout == SourceLayout::Dnet)
        return takeFieldPadded(image, position, 28) + takeFieldPadded(image, position + 40, 26) +
               repeated(U' ', 2);
    return takeFieldPadded(image, position, 38) + repeated(U' ', 18);
}

RaceHeader readRaceHeader(const OddsContext& context, const RaceHeaderPositions& positions,
                          RaceNoRule raceNoRule) {
    const SourceImage& image = context.image;
    RaceHeader race;
    // A CP932 character has at most two bytes, so the first two characters of
    // the text from the position on lie within its first four bytes.
    const Text raceNo = raceNoRule == RaceNoRule::DecodeToEnd
                            ? image.takeField(positions.raceNo, 4)
                            : image.takeField(positions.raceNo, 2);
    // Four bytes may decode to as many as four characters, so the text is brought back to two
    // here.
    race.raceNo = fixedWidth(raceNo, 2);
    race.postTime = takeFieldPadded(image, positions.postTime, 5);
    race.raceName = readRaceName(image, context.layout, positions.raceName);
    // A blank field reads as 0 runners, and 25 becomes 18.
    race.runnerCount = clampRunnerCount(readNumber(image.takeField(positions.runnerCount, 2)));
    race.venueCode = image.takeField(positions.venueCode, 2);
    // An unregistered code still yields a label, so the header read has no failure path.
    race.venueLabel = venueAbbrev(context.venues, race.venueCode);
    return race;
}

Text oddsRecordHead(const MeetingRecord& meeting, const RaceHeader& race) {
    return assembleRecord<HeadSource>(kHeadLayout, HeadSource{meeting, race});
}

} // namespace oddsconv
