// DE files: the runners of a race with their names.
#pragma once

#include "engine/odds_context.hpp"

namespace oddsconv {

ConvertResult convertDE(const OddsContext& context);

} // namespace oddsconv
