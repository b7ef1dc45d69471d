/*
 * Moves venues between a fixed-size table and the registry file, and fills an empty registry at
 * start-up. loadVenues asks for each possible code instead of walking the section, so the rows
 * follow the codes, not the order of the file.
 */
#include "settings/venue_registry.hpp"

#include "settings/profile_file.hpp"
#include "text/decimal_text.hpp"

#include <string>
#include <vector>

namespace oddsconv {

bool VenueTable::add(VenueEntry entry) {
    if (full())
        return false;
    rows_[static_cast<std::size_t>(count_)] = std::move(entry);
    ++count_;
    return true;
}

VenueTable loadVenues(const std::filesystem::path& venuePath) {
    std::vector<Text> codes;
    for (int n = 0; n < VenueTable::kCapacity; ++n)
        codes.push_back(decimalText(n));
    // The views point into codes, which must therefore stay unchanged until the read is done.
    const std::vector<TextView> keys(codes.begin(), codes.end());
    // One read of the file for all hundred keys.
    std::vector<Text> names = profileReadKeys(kVenueSection, keys, venuePath);
    VenueTable venues;
    for (std::size_t n = 0; n < codes.size(); ++n) {
        // Row numbers are not codes: with only "26" and "57" named, these become rows 0 and 1.
        if (!names[n].empty())
            venues.add({codes[n], std::move(names[n])});
    }
    return venues;
}

bool saveVenues(const VenueTable& venues, const std::filesystem::path& venuePath) {
    bool ok = true;
    for (int r = 0; r < venues.venueCount(); ++r)
        ok = profileWrite(kVenueSection, venues.row(r).code, venues.row(r).name, venuePath) && ok;
    return ok;
}

VenueTable builtInVenues() {
    VenueTable venues;
    for (const VenueEntry& entry :
         {VenueEntry{U"26", U"名古屋"}, VenueEntry{U"56", U"浦和"}, VenueEntry{U"57", U"船橋"},
          VenueEntry{U"61", U"大井"}, VenueEntry{U"62", U"川崎"}, VenueEntry{U"66", U"笠松"}})
        venues.add(entry);
    return venues;
}

VenueTable prepareVenueRegistry(const std::filesystem::path& venuePath) {
    VenueTable venues = loadVenues(venuePath);
    // An unreadable file also looks empty here, but profileWrite refuses it while it stays
    // unreadable, so it is not replaced.
    if (venues.empty()) {
        venues = builtInVenues();
        saveVenues(venues, venuePath);
    }
    return venues;
}

} // namespace oddsconv
