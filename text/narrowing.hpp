// Narrowing of runner names: full-width letters, digits, spaces and katakana
// to their half-width forms, then the half-width prolonged sound mark to "-".
#pragma once

#include "text/unicode.hpp"

namespace oddsconv {

// The name with each character that CP932 can hold narrowed as ICU's
// Fullwidth-Halfwidth transliterator narrows it (from a table generated with
// it, text/narrowing_table.hpp). A character whose half-width form CP932
// cannot hold (the full-width yen sign, an arrow) stays as it is, so nothing
// turns into "?" when written. Escaped bytes and characters outside CP932
// pass through unchanged. Every "ｰ" then becomes "-".
Text narrowName(TextView name);

} // namespace oddsconv
