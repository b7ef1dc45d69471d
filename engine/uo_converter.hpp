// UO odds files: quinella odds of every runner pair, with the wide odds of the
// JO companion file.
#pragma once

#include "engine/odds_context.hpp"

namespace oddsconv {

// Writes the UO record of the odds file in the context to
// UO-<slot><kind><race in hex>.JRA, or passes the file over when its venue
// belongs to no chosen meeting. fileName: the UO file's bare name as the folder
// listing gave it; its JO companion supplies the wide odds (SPAT4 only). An
// error when the JO file exists but cannot be read, or the output cannot be
// written.
ConvertResult convertUO(const OddsContext& context, TextView fileName);

} // namespace oddsconv
