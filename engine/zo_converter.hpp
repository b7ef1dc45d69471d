// ZO odds files: odds of up to 18 runners and of the 36 pairs of 1 to 8.
#pragma once

#include "engine/odds_context.hpp"

namespace oddsconv {

ConvertResult convertZO(const OddsContext& context);

} // namespace oddsconv
