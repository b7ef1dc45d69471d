// The kinds of source file, told by the first two letters of the name, and
// where a file of each kind names its meeting's venue.
#pragma once

#include "engine/odds_context.hpp"
#include "text/unicode.hpp"

#include <cstddef>

namespace oddsconv {

enum class SourceKind { Guideline, ZO, UO, JO, DE, Other };

// By the first two characters of the name, ASCII letters in any case.
SourceKind sourceKindOfName(TextView name);

// The 1-based position of the two venue characters in a file of this kind
// and layout; 0 for the kinds that hold none (guideline files hold theirs
// elsewhere, JO files none).
std::size_t venuePosition(SourceKind kind, SourceLayout layout);

} // namespace oddsconv
