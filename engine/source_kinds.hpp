// One record for each kind of source file, told by the first two letters of
// its name: the converter that makes its output (none for the guideline and
// wide-odds files, which other steps read), where it names its meeting's
// venue, and how many bytes it must hold to be read whole. The run
// dispatches the files of its scan from these records, and the reads that
// wait for files still being written ask them.
#pragma once

#include "engine/odds_context.hpp"
#include "engine/source_image.hpp"
#include "text/unicode.hpp"

#include <cstddef>
#include <span>

namespace oddsconv {

enum class SourceKind { Guideline, ZO, UO, JO, DE, Other };

struct SourceKindRecord {
    SourceKind kind;
    TextView letters; // the first two letters of the name, in any case ("ZO")
    // Converts a file of the kind into its output; nothing for the kinds that
    // are not converted.
    ConvertResult (*convert)(const OddsContext& context, TextView fileName);
    // The 1-based position of the two venue characters; 0 for none.
    std::size_t (*venuePosition)(SourceLayout layout);
    // The bytes a file of the kind must hold to be read whole, from what its
    // first bytes announce (a runner count); 0: any length will do.
    std::size_t (*requiredLength)(SourceLayout layout, const SourceImage& image);
};

// Every kind that the program knows, the guideline files first.
std::span<const SourceKindRecord> sourceKinds();

// The record of a file name (letters in any case); the record of the kind
// Other for every other name.
const SourceKindRecord& sourceKindOf(TextView fileName);

} // namespace oddsconv
