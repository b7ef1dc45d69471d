// The venue registry: code and name of every known racecourse, kept in the
// section "開催情報" of the registry file under the keys "0" to "99".
#pragma once

#include "text/unicode.hpp"

#include <array>
#include <cstdint>
#include <filesystem>

namespace oddsconv {

inline constexpr TextView kVenueSection = U"開催情報";

struct VenueEntry {
    Text code; // "0" to "99", decimal without leading zeros; the key in the file
    Text name; // for example "名古屋"
};

// Rows numbered from 0, with room for 100; rows 0 to venueCount() - 1 are valid.
class VenueTable {
public:
    static constexpr int kCapacity = 100;

    std::int16_t venueCount() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ >= kCapacity; }

    // Row i, 0 <= i < venueCount().
    const VenueEntry& row(int i) const { return rows_.at(static_cast<std::size_t>(i)); }

    // Appends after the valid rows; false (and nothing added) when full.
    bool add(VenueEntry entry);

private:
    std::array<VenueEntry, kCapacity> rows_{};
    std::int16_t count_ = 0;
};

// The venues of the keys "0" to "99" in ascending order; keys in any other
// form ("05", "100") and empty values register nothing. A missing or
// unreadable file gives an empty table.
VenueTable loadVenues(const std::filesystem::path& venuePath);

// Writes every row under its code; true when every write succeeded.
bool saveVenues(const VenueTable& venues, const std::filesystem::path& venuePath);

// The six venues a registry receives when it holds none: 26 名古屋, 56 浦和,
// 57 船橋, 61 大井, 62 川崎, 66 笠松.
VenueTable builtInVenues();

// Start-up: the registry as loaded, or, when it holds no venue, the six
// built-in venues, which are then saved to the file. A failed save goes
// unnoticed; the built-in venues are used all the same.
VenueTable prepareVenueRegistry(const std::filesystem::path& venuePath);

} // namespace oddsconv
