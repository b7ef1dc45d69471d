/*
 * Turns one ZO source file into one text record with three odds per runner and the odds of 36
 * number pairs. The source has the pair block before the runner block, while the record puts the
 * runners first, so convertZO() fills a ZoRecord completely before the layout tables write it out.
 * A race without an output ends as a success with nothing written.
 */
#include "engine/zo_converter.hpp"

#include "engine/fixed_text.hpp"
#include "engine/normalize_odds.hpp"
#include "engine/number_text.hpp"
#include "engine/odds_record_head.hpp"
#include "engine/output_file.hpp"
#include "engine/race_file_name.hpp"
#include "engine/source_layouts.hpp"

#include <array>

namespace oddsconv {

namespace {

constexpr std::size_t kOddsWidth = kZoOddsWidth;
constexpr std::size_t kRunnerEntryStep = kZoRunnerEntryStep;
// Pairs run over i <= j, equal numbers included: 8 + 7 + ... + 1 = 36, which has to match
// kPairCount. Each number also has to fit the single character the pair entry gives it.
constexpr int kPairNumbers = 8;
constexpr int kPairCount = kZoPairCount;

struct RunnerOdds {
    std::array<OddsText, 3> values;
};

struct PairOdds {
    int i;
    int j;
    OddsText odds;
};

struct ZoRecord {
    Text head;
    int runnerCount;
    // Only the first runnerCount entries are filled from the source and written out.
    std::array<RunnerOdds, kMaxRunners> runners;
    std::array<PairOdds, kPairCount> pairs;
};

struct RunnerEntrySource {
    int number;
    const RunnerOdds& odds;
};

// One runner entry, 18 characters.
constexpr std::array<LayoutField<RunnerEntrySource>, 5> kRunnerEntryLayout{{
    {"0", 1, [](const RunnerEntrySource&) -> FieldText { return U"0"; }},
    {"runner number", 2,
     [](const RunnerEntrySource& s) -> FieldText { return twoCharNumber(s.number); }},
    {"odds_value_1", kOddsWidth,
     [](const RunnerEntrySource& s) -> FieldText { return s.odds.values[0].view(); }},
    {"odds_value_2", kOddsWidth,
     [](const RunnerEntrySource& s) -> FieldText { return s.odds.values[1].view(); }},
    {"odds_value_3", kOddsWidth,
     [](const RunnerEntrySource& s) -> FieldText { return s.odds.values[2].view(); }},
}};
// The sum of the widths above, 1 + 2 + 3 * 5; the padding in runnerEntries() relies on it.
constexpr std::size_t kRunnerEntryWidth = 18;

// One pair entry, 10 characters.
constexpr std::size_t kPairEntryWidth = 10;
constexpr std::array<LayoutField<PairOdds>, 5> kPairEntryLayout{{
    {"0 ", 2, [](const PairOdds&) -> FieldText { return U"0 "; }},
    {"i", 1, [](const PairOdds& p) -> FieldText { return decimalText(p.i); }},
    {"-", 1, [](const PairOdds&) -> FieldText { return U"-"; }},
    {"j", 1, [](const PairOdds& p) -> FieldText { return decimalText(p.j); }},
    {"pair odds", kOddsWidth, [](const PairOdds& p) -> FieldText { return p.odds.view(); }},
}};

// Gives the same length for any field size, so the pair entries keep their distance from the head:
// 12 runners fill 216 characters and spaces take the place of the others. runnerCount must lie in
// 0 to kMaxRunners, as it sets both the index and the amount of padding.
FieldText runnerEntries(const ZoRecord& r) {
    Text out;
    out.reserve(kRunnerEntryWidth * static_cast<std::size_t>(kMaxRunners));
    for (int k = 1; k <= r.runnerCount; ++k)
        appendRecord<RunnerEntrySource>(
            out, kRunnerEntryLayout,
            RunnerEntrySource{k, r.runners[static_cast<std::size_t>(k - 1)]});
    out.append(kRunnerEntryWidth * static_cast<std::size_t>(kMaxRunners - r.runnerCount), U' ');
    return out;
}

FieldText pairEntries(const ZoRecord& r) {
    Text out;
    out.reserve(kPairEntryWidth * r.pairs.size());
    for (const PairOdds& pair : r.pairs)
        appendRecord<PairOdds>(out, kPairEntryLayout, pair);
    return out;
}

// The whole record, 827 bytes when the venue label and race name have their
// usual bytes.
constexpr std::array<LayoutField<ZoRecord>, 4> kZoRecordLayout{{
    {"OddsRecordHead", kAsIs, [](const ZoRecord& r) -> FieldText { return r.head; }},
    {"runner entries", kAsIs, runnerEntries},
    {"pair entries", kAsIs, pairEntries},
    {"E", 1, [](const ZoRecord&) -> FieldText { return U"E"; }},
}};

} // namespace

ConvertResult convertZO(const OddsContext& context) {
    constexpr ZoPositions spat4 = zoPositions(SourceLayout::Spat4);
    constexpr ZoPositions dnet = zoPositions(SourceLayout::Dnet);
    const ZoPositions& at = context.layout == SourceLayout::Dnet ? dnet : spat4;
    const SourceImage& image = context.image;
    const RaceHeader race = readRaceHeader(context, at.header, RaceNoRule::DecodeToEnd);

    const auto output =
        findRaceOutput(context.meetings, context.destFolder, U"ZO", race.venueCode, race.raceNo);
    if (!output)
        return {};
    const MeetingRecord& meeting = output->meeting;

    ZoRecord record{oddsRecordHead(meeting, race), race.runnerCount, {}, {}};
    std::size_t p = at.pairBlock;
    std::size_t cell = 0;
    for (int i = 1; i <= kPairNumbers; ++i) {
        // Starts at i, not i + 1, so in SPAT4 1-1 stands at 176, 1-8 at 211, 2-2 at 216 and 8-8 at
        // 351.
        for (int j = i; j <= kPairNumbers; ++j) {
            record.pairs[cell++] = {i, j, normalizeOdds(takeOddsField(image, p, kOddsWidth))};
            p += kOddsWidth;
        }
    }
    // Set afresh because the runner block does not directly follow the pairs: in SPAT4 they end at
    // byte 355 and it begins at 676.
    p = at.runnerBlock;
    for (int k = 0; k < race.runnerCount; ++k) {
        // The first two bytes of an entry are skipped, and three 5-byte fields make up the rest of
        // its 17. In SPAT4 the second runner's entry begins at 693, with odds at 695, 700 and 705.
        for (std::size_t v = 0; v < 3; ++v)
            record.runners[static_cast<std::size_t>(k)].values[v] =
                normalizeOdds(takeOddsField(image, p + 2 + kOddsWidth * v, kOddsWidth));
        p += kRunnerEntryStep;
    }
    return writeRecordFile(context.files, output->path,
                           assembleRecord<ZoRecord>(kZoRecordLayout, record));
}

} // namespace oddsconv
