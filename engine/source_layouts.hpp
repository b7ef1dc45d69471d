// Where the fields of each kind of source file stand, per layout: what the
// converters read, and what tells how many bytes a file must hold to be read
// whole (engine/source_kinds.hpp). 1-based byte positions; docs/formats.md
// lays them out as tables.
#pragma once

#include "engine/odds_context.hpp"
#include "engine/odds_record_head.hpp"

#include <cstddef>

namespace oddsconv {

struct ZoPositions {
    RaceHeaderPositions header;
    std::size_t pairBlock;   // 36 pair fields of 5 bytes
    std::size_t runnerBlock; // 18 runner entries of 17 bytes
};
inline constexpr std::size_t kZoOddsWidth = 5;
inline constexpr int kZoPairCount = 36;
inline constexpr std::size_t kZoRunnerEntryStep = 17;

// The D-net header lies 4 bytes further on, the count and the blocks 32.
constexpr ZoPositions zoPositions(SourceLayout layout) {
    return layout == SourceLayout::Dnet
               ? ZoPositions{{62 + 4, 64 + 4, 69 + 4, 174 + 32, 55 + 4}, 176 + 32, 676 + 32}
               : ZoPositions{{62, 64, 69, 174, 55}, 176, 676};
}

struct UoPositions {
    RaceHeaderPositions header;
    std::size_t quinellaBlock; // the 120 pairs of the runners 1 to 16, 6 bytes each
};
inline constexpr std::size_t kUoOddsWidth = 6;
// The quinella block holds the pairs of the runners 1 to 16 only.
inline constexpr int kUoBlockRunners = 16;
inline constexpr int kUoBlockPairs = kUoBlockRunners * (kUoBlockRunners - 1) / 2;

// The D-net header lies 4 bytes further on, the count and the block 32.
constexpr UoPositions uoPositions(SourceLayout layout) {
    return layout == SourceLayout::Dnet
               ? UoPositions{{62 + 4, 64 + 4, 69 + 4, 161 + 32, 55 + 4}, 163 + 32}
               : UoPositions{{62, 64, 69, 161, 55}, 163};
}

struct DePositions {
    std::size_t raceNo;
    std::size_t postTime;
    std::size_t raceName;
    std::size_t runnerCount;
    std::size_t side;
    std::size_t sideText;
    std::size_t venueCode;
    std::size_t runnerBlock;
    std::size_t text6Offset;
    std::size_t text4Offset;
    std::size_t text2Offset;
    std::size_t entryStep;
};

constexpr DePositions dePositions(SourceLayout layout) {
    return layout == SourceLayout::Dnet
               ? DePositions{46, 59, 64, 48, 50, 54, 39, 130, 30, 24, 29, 37}
               : DePositions{46, 59, 64, 48, 50, 54, 39, 102, 29, 23, 27, 35};
}

// The pair records of a JO file (SPAT4 only): the 120 pairs 1-2 ... 15-16.
inline constexpr std::size_t kWideOddsFirstByte = 163;
inline constexpr std::size_t kWideOddsRecordBytes = 10;
inline constexpr std::size_t kWideOddsRecords = 120;

} // namespace oddsconv
