// UO odds files: quinella odds of every runner pair, with the wide odds of the
// JO companion file.
#pragma once

#include "engine/odds_context.hpp"

namespace oddsconv {

// fileName: the UO file's bare name as the folder listing gave it.
ConvertResult convertUO(const OddsContext& context, TextView fileName);

} // namespace oddsconv
