// Narrowing of runner names: full-width letters, digits, spaces and katakana
// to their half-width forms, then the half-width prolonged sound mark to "-".
#pragma once

#include "settings/code_page.hpp"

namespace oddsconv {

// The name through ICU's Fullwidth-Halfwidth transliterator. A character
// whose half-width form CP932 cannot hold (the full-width yen sign, an arrow)
// stays as it is, so nothing turns into "?" when written. Escaped bytes pass
// through unchanged. Every "ｰ" then becomes "-".
Text narrowName(TextView name);

// False when ICU could not give the transliterator; names then stay as they
// are.
bool narrowingAvailable();

} // namespace oddsconv
