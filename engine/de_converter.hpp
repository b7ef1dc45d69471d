// DE files: the runners of a race with their names.
#pragma once

#include "engine/odds_context.hpp"

namespace oddsconv {

// Writes the DE record of the file in the context to
// DE-<slot><kind><race in hex>.JRA, or passes the file over when its venue
// belongs to no chosen meeting. An error only when the output cannot be written.
ConvertResult convertDE(const OddsContext& context);

} // namespace oddsconv
