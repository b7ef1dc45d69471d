// The wide odds of one SPAT4 race, read from the JO companion of its UO file:
// two six-character texts for every pair of the runners 1 to 16.
#pragma once

#include "engine/file_error.hpp"
#include "engine/normalize_odds.hpp"
#include "engine/odds_context.hpp"
#include "engine/source_image.hpp"
#include "engine/source_layouts.hpp"
#include "text/unicode.hpp"

#include <array>
#include <expected>
#include <filesystem>

namespace oddsconv {

// The entry of a pair for which no wide odds are known.
inline constexpr TextView kNoOdds = U"     0";

class WideOddsTable {
public:
    static constexpr int kRunners = 18;

    // Every entry "     0".
    WideOddsTable();

    // The values of pair i-j (1 <= i, j <= 18; i the lower runner). Any other
    // index gives "     0".
    const OddsText& low(int i, int j) const;
    const OddsText& high(int i, int j) const;

    void set(int i, int j, const OddsText& low, const OddsText& high);

private:
    using Grid = std::array<std::array<OddsText, kRunners>, kRunners>;
    Grid low_;
    Grid high_;
};

// The 120 pair records of a JO file (pairs 1-2, 1-3, ... 15-16), each value
// through normalizeWideOdds; all other entries "     0".
WideOddsTable readWideOdds(const SourceImage& joFile);

// The JO companion of a UO file: the UO name with "JO" for its first two
// letters, in the source folder.
std::filesystem::path wideOddsPath(const std::filesystem::path& sourceFolder, TextView uoFileName);

// The wide odds of the race of a UO file. D-net sources and SPAT4 races
// without a JO file give a table of "     0"; a JO file that exists but cannot
// be read gives its error. When no file has exactly the companion's name, a
// file whose name differs only in letter case is taken, as on Windows.
std::expected<WideOddsTable, FileError> loadWideOdds(const OddsContext& context,
                                                     TextView uoFileName);

} // namespace oddsconv
