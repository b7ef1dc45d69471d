/*
 * Turns one UO source file into one text record. The race header leads to the meeting and output
 * path, the quinella block fills one table, and the JO companion gives a second. The record layout
 * then draws on both tables, pair by pair, as it is assembled. A race without an output ends the
 * conversion early as a success, and an error from the companion ends it before anything is
 * written.
 */
#include "engine/uo_converter.hpp"

#include "engine/source_layouts.hpp"

#include "engine/fixed_text.hpp"
#include "engine/normalize_odds.hpp"
#include "engine/number_text.hpp"
#include "engine/odds_record_head.hpp"
#include "engine/output_file.hpp"
#include "engine/race_file_name.hpp"
#include "engine/wide_odds.hpp"

#include <array>

namespace oddsconv {

namespace {

constexpr std::size_t kOddsWidth = kUoOddsWidth;
constexpr int kBlockRunners = kUoBlockRunners;

// Quinella odds of the pairs i < j; pairs with a runner above 16 keep "     0".
class QuinellaTable {
public:
    // Filled up front because the source block reaches only runner 16, while pairElements() may
    // ask for higher numbers.
    QuinellaTable() {
        for (auto& row : cells_)
            row.fill(OddsText(kNoOdds));
    }
    // Runner numbers are 1-based and go unchecked here, so both must lie in 1 to kMaxRunners.
    const OddsText& at(int i, int j) const { return cells_[index(i)][index(j)]; }
    OddsText& at(int i, int j) { return cells_[index(i)][index(j)]; }

private:
    static std::size_t index(int runner) { return static_cast<std::size_t>(runner - 1); }
    std::array<std::array<OddsText, kMaxRunners>, kMaxRunners> cells_;
};

struct UoRecord {
    Text head;
    int runnerCount;
    // Borrowed, not copied: both tables are locals of convertUO() and must outlive the record's
    // assembly.
    const QuinellaTable& quinella;
    const WideOddsTable& wide;
};

struct PairElementSource {
    int i;
    int j;
    const UoRecord& record;
};

// One pair element, 25 characters.
constexpr std::size_t kPairElementWidth = 25;
constexpr std::array<LayoutField<PairElementSource>, 7> kPairElementLayout{{
    {"00", 2, [](const PairElementSource&) -> FieldText { return U"00"; }},
    {"i", 2, [](const PairElementSource& s) -> FieldText { return twoCharNumber(s.i); }},
    {"-", 1, [](const PairElementSource&) -> FieldText { return U"-"; }},
    {"j", 2, [](const PairElementSource& s) -> FieldText { return twoCharNumber(s.j); }},
    {"quinella", kOddsWidth,
     [](const PairElementSource& s) -> FieldText { return s.record.quinella.at(s.i, s.j).view(); }},
    {"wide low", kOddsWidth,
     [](const PairElementSource& s) -> FieldText { return s.record.wide.low(s.i, s.j).view(); }},
    {"wide high", kOddsWidth,
     [](const PairElementSource& s) -> FieldText { return s.record.wide.high(s.i, s.j).view(); }},
}};

// Writes n(n-1)/2 elements in the order 1-2, 1-3 and so on: 16 runners give 120 elements or 3000
// characters, within the 3200 reserved. Fewer than two runners give an empty text.
FieldText pairElements(const UoRecord& r) {
    Text out;
    out.reserve(kPairElementWidth * static_cast<std::size_t>(r.runnerCount * r.runnerCount) / 2);
    for (int i = 1; i < r.runnerCount; ++i) {
        for (int j = i + 1; j <= r.runnerCount; ++j)
            appendRecord<PairElementSource>(out, kPairElementLayout, PairElementSource{i, j, r});
    }
    return out;
}

// Head, "11", one element per pair of the runners, "E".
constexpr std::array<LayoutField<UoRecord>, 4> kUoRecordLayout{{
    {"OddsRecordHead", kAsIs, [](const UoRecord& r) -> FieldText { return r.head; }},
    {"11", 2, [](const UoRecord&) -> FieldText { return U"11"; }},
    {"pair elements", kAsIs, pairElements},
    {"E", 1, [](const UoRecord&) -> FieldText { return U"E"; }},
}};

} // namespace

ConvertResult convertUO(const OddsContext& context, TextView fileName) {
    constexpr UoPositions spat4 = uoPositions(SourceLayout::Spat4);
    constexpr UoPositions dnet = uoPositions(SourceLayout::Dnet);
    const UoPositions& at = context.layout == SourceLayout::Dnet ? dnet : spat4;
    const SourceImage& image = context.image;
    const RaceHeader race = readRaceHeader(context, at.header, RaceNoRule::TwoBytes);

    const auto output =
        findRaceOutput(context.meetings, context.destFolder, U"UO", race.venueCode, race.raceNo);
    if (!output)
        return {};
    const MeetingRecord& meeting = output->meeting;

    // The wide odds are read only for a race that is written, so the JO file
    // of a meeting that was not chosen can never stop the run.
    const auto wide = loadWideOdds(context, fileName);
    if (!wide)
        return std::unexpected(wide.error());

    QuinellaTable quinella;
    std::size_t p = at.quinellaBlock;
    // Walks the whole block whatever the runner count, since a pair's position follows from the
    // pairs before it: in SPAT4, 1-2 stands at 163, 1-16 at 247 and 2-3 at 253.
    for (int i = 1; i < kBlockRunners; ++i) {
        for (int j = i + 1; j <= kBlockRunners; ++j) {
            quinella.at(i, j) = normalizeOdds(takeOddsField(image, p, kOddsWidth));
            p += kOddsWidth;
        }
    }
    const UoRecord record{oddsRecordHead(meeting, race), race.runnerCount, quinella, *wide};
    return writeRecordFile(context.files, output->path,
                           assembleRecord<UoRecord>(kUoRecordLayout, record));
}

} // namespace oddsconv
