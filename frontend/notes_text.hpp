// The text of the notes pane: fixed explanations and the registered venues.
#pragma once

#include "settings/venue_registry.hpp"
#include "text/unicode.hpp"

namespace oddsconv {

// 「name」 for every venue in table order, a CR LF after every sixth name.
Text venueList(const VenueTable& venues);

// Lines 1 to 10 of the explanations, an empty line, "【登録開催地】" and the
// venue list, separated by CR LF.
Text notesText(const VenueTable& venues);

} // namespace oddsconv
