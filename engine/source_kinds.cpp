/*
 * Maps a file name to the record that tells how to convert the file, where its venue stands and
 * how long it must be. The length functions turn 1-based block positions into byte counts, some of
 * them after reading the runner count from the image itself.
 */
#include "engine/source_kinds.hpp"

#include "engine/de_converter.hpp"
#include "engine/guideline_reader.hpp"
#include "engine/number_text.hpp"
#include "engine/source_layouts.hpp"
#include "engine/uo_converter.hpp"
#include "engine/zo_converter.hpp"

#include <algorithm>
#include <array>

namespace oddsconv {
namespace {

std::size_t noVenue(SourceLayout) {
    return 0;
}

std::size_t anyLength(SourceLayout, const SourceImage&) {
    return 0;
}

// The announced runner count at a position, as the converters read it.
std::size_t runnersAt(const SourceImage& image, std::size_t position) {
    // The clamp comes before the cast: a negative count would otherwise become a huge length.
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(readNumber(image.takeField(position, 2)), 0, kMaxRunners));
}

// The guideline of the layout that the run's service expects.
std::size_t guidelineLength(SourceLayout layout, const SourceImage&) {
    return layout == SourceLayout::Dnet ? kDnetGuidelineLength : kSpat4GuidelineLength;
}

std::size_t zoVenue(SourceLayout layout) {
    return zoPositions(layout).header.venueCode;
}

// The pair block, and the runner entries that the count announces.
std::size_t zoLength(SourceLayout layout, const SourceImage& image) {
    const ZoPositions at = zoPositions(layout);
    const std::size_t runners = runnersAt(image, at.header.runnerCount);
    // With no runners announced, the file must still hold the whole pair block; otherwise it must
    // reach the end of the last announced entry.
    if (runners == 0)
        return at.pairBlock - 1 + kZoPairCount * kZoOddsWidth;
    return at.runnerBlock - 1 + kZoRunnerEntryStep * runners;
}

std::size_t uoVenue(SourceLayout layout) {
    return uoPositions(layout).header.venueCode;
}

// The quinella block.
std::size_t uoLength(SourceLayout layout, const SourceImage&) {
    return uoPositions(layout).quinellaBlock - 1 + kUoBlockPairs * kUoOddsWidth;
}

// The pair records.
std::size_t joLength(SourceLayout, const SourceImage&) {
    return kWideOddsFirstByte - 1 + kWideOddsRecords * kWideOddsRecordBytes;
}

std::size_t deVenue(SourceLayout layout) {
    return dePositions(layout).venueCode;
}

// The race name, and the runner entries; the last D-net byte of an entry is
// not read.
std::size_t deLength(SourceLayout layout, const SourceImage& image) {
    const DePositions at = dePositions(layout);
    const std::size_t runners = runnersAt(image, at.runnerCount);
    // One byte less than the full entries. With no runners that would fall one byte short of the
    // runner block's start, so the maximum holds it there: for a block at 101 and steps of 50, no
    // runners need 100 bytes and two need 199.
    if (layout == SourceLayout::Dnet)
        return std::max(at.runnerBlock - 1, at.runnerBlock - 2 + at.entryStep * runners);
    return at.runnerBlock - 1 + at.entryStep * runners;
}

// The catch-all must stay last: sourceKinds() cuts off the final record and sourceKindOf() falls
// back to it.
constexpr std::array<SourceKindRecord, 6> kKinds{{
    {SourceKind::Guideline, U"UY", nullptr, noVenue, guidelineLength},
    {SourceKind::ZO, U"ZO", [](const OddsContext& c, TextView) { return convertZO(c); }, zoVenue,
     zoLength},
    {SourceKind::UO, U"UO", convertUO, uoVenue, uoLength},
    {SourceKind::JO, U"JO", nullptr, noVenue, joLength},
    {SourceKind::DE, U"DE", [](const OddsContext& c, TextView) { return convertDE(c); }, deVenue,
     deLength},
    {SourceKind::Other, U"", nullptr, noVenue, anyLength},
}};

char32_t upperAscii(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

} // namespace

// Leaves out the catch-all, whose empty letters must not be indexed by the search below.
std::span<const SourceKindRecord> sourceKinds() {
    return std::span(kKinds).first(kKinds.size() - 1);
}

const SourceKindRecord& sourceKindOf(TextView fileName) {
    for (const SourceKindRecord& kind : sourceKinds()) {
        // The size test comes first, so a name of one letter or none is not read past its end.
        // "zo2601.pat" finds the ZO record, as ASCII case is folded.
        if (fileName.size() >= 2 && upperAscii(fileName[0]) == kind.letters[0] &&
            upperAscii(fileName[1]) == kind.letters[1])
            return kind;
    }
    return kKinds.back();
}

} // namespace oddsconv
