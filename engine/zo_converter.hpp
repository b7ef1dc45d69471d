// ZO odds files: odds of up to 18 runners and of the 36 pairs of 1 to 8.
#pragma once

#include "engine/odds_context.hpp"

namespace oddsconv {

// Writes the ZO record of the odds file in the context to
// ZO-<slot><kind><race in hex>.JRA, or passes the file over when its venue
// belongs to no chosen meeting. An error only when the output cannot be written.
ConvertResult convertZO(const OddsContext& context);

} // namespace oddsconv
