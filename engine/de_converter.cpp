/*
 * Builds the DE record of one race from a source image in memory and writes it as one file.
 * convertDE picks the field positions for the source layout, finds the output through the venue
 * code and race number, and fills a DeRecord before anything is written. assembleRecord then goes
 * through the record's layout table, whose last row calls runnerEntries to append one entry per
 * runner from a second table. Both source layouts take this same path.
 */
#include "engine/de_converter.hpp"

#include "engine/source_layouts.hpp"

#include "engine/fixed_text.hpp"
#include "engine/number_text.hpp"
#include "engine/odds_record_head.hpp"
#include "engine/output_file.hpp"
#include "engine/race_file_name.hpp"
#include "text/narrowing.hpp"

#include <array>
#include <vector>

namespace oddsconv {

namespace {

// The entry layout writes these six fields as they are, so readRunner must already give them their
// final width. Without the name that is 2 + 2 + 6 + 2 + 4 = 16 bytes, and the constant columns of
// 1, 1 and 12 make up the 30.
struct DeRunner {
    Text head1;
    Text head2;
    Text name;
    Text text6;
    Text text4;
    Text text2;
};

// The meeting is held by reference, so a record must not outlive the meeting it was built from;
// convertDE uses it only within its own call.
struct DeRecord {
    const MeetingRecord& meeting;
    Text venueLabel;
    Text raceNo;
    Text postTime;
    Text sideMark;
    Text sideText;
    Text raceName;
    std::vector<DeRunner> runners;
};

// One runner: 30 bytes and the bytes of its name. The fields taken from the
// file keep their bytes; a field cut by the end of the file is padded to them.
constexpr std::array<LayoutField<DeRunner>, 9> kRunnerEntryLayout{{
    {"entry_head_1", kAsIs, [](const DeRunner& r) -> FieldText { return r.head1; }},
    {"entry_head_2", kAsIs, [](const DeRunner& r) -> FieldText { return r.head2; }},
    {"1", 1, [](const DeRunner&) -> FieldText { return U"1"; }},
    {"blank", 1, [](const DeRunner&) -> FieldText { return U""; }},
    {"entry_name", kAsIs, [](const DeRunner& r) -> FieldText { return r.name; }},
    {"entry_text_6", kAsIs, [](const DeRunner& r) -> FieldText { return r.text6; }},
    {"blanks", 12, [](const DeRunner&) -> FieldText { return U""; }},
    {"entry_text_2", kAsIs, [](const DeRunner& r) -> FieldText { return r.text2; }},
    {"entry_text_4", kAsIs, [](const DeRunner& r) -> FieldText { return r.text4; }},
}};

// Without runners the result is empty, and the record ends after a runner count of zero.
FieldText runnerEntries(const DeRecord& record) {
    Text out;
    for (const DeRunner& runner : record.runners)
        appendRecord<DeRunner>(out, kRunnerEntryLayout, runner);
    return out;
}

// The order of the rows is the order in the file. The count and the entries come from the same
// vector, so they agree even when the source's own count was clamped.
constexpr std::array<LayoutField<DeRecord>, 13> kDeRecordLayout{{
    {"meet_date", 8, [](const DeRecord& r) -> FieldText { return r.meeting.meetDate; }},
    {"venue label", kAsIs, [](const DeRecord& r) -> FieldText { return r.venueLabel; }},
    {"9999", 4, [](const DeRecord&) -> FieldText { return U"9999"; }},
    {"meet_day", 2, [](const DeRecord& r) -> FieldText { return r.meeting.meetDay; }},
    {"0", 1, [](const DeRecord&) -> FieldText { return U"0"; }},
    {"meet_kind", 1, [](const DeRecord& r) -> FieldText { return r.meeting.meetKind; }},
    {"race_no", 2, [](const DeRecord& r) -> FieldText { return r.raceNo; }},
    {"post_time", kAsIs, [](const DeRecord& r) -> FieldText { return r.postTime; }},
    {"side_mark", 2, [](const DeRecord& r) -> FieldText { return r.sideMark; }},
    {"side_text", kAsIs, [](const DeRecord& r) -> FieldText { return r.sideText; }},
    {"race_name", kAsIs, [](const DeRecord& r) -> FieldText { return r.raceName; }},
    {"runner_count", 2,
     [](const DeRecord& r) -> FieldText {
         return twoCharNumber(static_cast<std::int64_t>(r.runners.size()));
     }},
    {"runner entries", kAsIs, runnerEntries},
}};

// Each result has two characters, so the column keeps its width; a number other than 1 or 2 gives
// two full-width spaces.
Text sideMark(std::int64_t side) {
    if (side == 1)
        return U"左　";
    if (side == 2)
        return U"右　";
    return U"　　";
}

// p is where the runner's entry starts. The heads and the name stand at the same offsets in both
// layouts, while the other three fields take theirs from the positions. The heads cover p to p + 3
// and the name starts at p + 5, so the byte at p + 4 is not used.
DeRunner readRunner(const SourceImage& image, SourceLayout layout, const DePositions& at,
                    std::size_t p) {
    DeRunner runner;
    runner.head1 = takeFieldPadded(image, p, 2);
    runner.head2 = takeFieldPadded(image, p + 2, 2);
    runner.name = narrowName(takeFieldPadded(image, p + 5, 18));
    runner.text6 = takeFieldPadded(image, p + at.text6Offset, 6);
    runner.text4 = takeFieldPadded(image, p + at.text4Offset, 4);
    // This field is one wide in the Dnet layout; the added zero brings it to the two that the
    // entry needs, so "7" becomes "70".
    runner.text2 = layout == SourceLayout::Dnet
                       ? takeFieldPadded(image, p + at.text2Offset, 1) + U"0"
                       : takeFieldPadded(image, p + at.text2Offset, 2);
    return runner;
}

} // namespace

ConvertResult convertDE(const OddsContext& context) {
    constexpr DePositions spat4 = dePositions(SourceLayout::Spat4);
    constexpr DePositions dnet = dePositions(SourceLayout::Dnet);
    const DePositions& at = context.layout == SourceLayout::Dnet ? dnet : spat4;
    const SourceImage& image = context.image;

    const Text venueCode = image.takeField(at.venueCode, 2);
    // The race number is brought to two characters before both uses, the search for the output and
    // the record's own column.
    const Text raceNo = fixedWidth(image.takeField(at.raceNo, 2), 2);
    const auto output =
        findRaceOutput(context.meetings, context.destFolder, U"DE", venueCode, raceNo);
    if (!output)
        return {};
    const MeetingRecord& meeting = output->meeting;

    DeRecord record{meeting,
                    venueAbbrev(context.venues, venueCode),
                    raceNo,
                    takeFieldPadded(image, at.postTime, 4),
                    sideMark(readNumber(image.takeField(at.side, 1))),
                    takeFieldPadded(image, at.sideText, 4),
                    readRaceName(image, context.layout, at.raceName),
                    {}};
    // The count comes from the file, so it is clamped before it sizes the vector and bounds the
    // loop.
    const int runnerCount = clampRunnerCount(readNumber(image.takeField(at.runnerCount, 2)));
    record.runners.reserve(static_cast<std::size_t>(runnerCount));
    // Entries lie entryStep apart: the third runner (k = 2) starts at runnerBlock + 2 * entryStep.
    // A file that ends early still gives the full count of runners, with padded fields.
    for (int k = 0; k < runnerCount; ++k)
        record.runners.push_back(
            readRunner(image, context.layout, at,
                       at.runnerBlock + at.entryStep * static_cast<std::size_t>(k)));
    return writeRecordFile(context.files, output->path,
                           assembleRecord<DeRecord>(kDeRecordLayout, record));
}

} // namespace oddsconv
