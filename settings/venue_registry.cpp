#include "settings/venue_registry.hpp"

#include "settings/profile_file.hpp"

#include <string>

namespace oddsconv {
namespace {

Text decimalText(int n) {
    const std::string digits = std::to_string(n);
    return Text(digits.begin(), digits.end());
}

} // namespace

bool VenueTable::add(VenueEntry entry) {
    if (full())
        return false;
    rows_[static_cast<std::size_t>(count_)] = std::move(entry);
    ++count_;
    return true;
}

VenueTable loadVenues(const std::filesystem::path& venuePath) {
    VenueTable venues;
    for (int n = 0; n < VenueTable::kCapacity; ++n) {
        const Text code = decimalText(n);
        Text name = profileRead(kVenueSection, code, venuePath);
        if (!name.empty())
            venues.add({code, std::move(name)});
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
    if (venues.empty()) {
        venues = builtInVenues();
        saveVenues(venues, venuePath);
    }
    return venues;
}

} // namespace oddsconv
