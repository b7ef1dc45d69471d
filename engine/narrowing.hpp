// Narrowing of runner names: full-width letters, digits, spaces and katakana
// to their half-width forms, then the half-width prolonged sound mark to "-".
#pragma once

#include "settings/code_page.hpp"

namespace oddsconv {

// The name in half-width forms where CP932 has them. A character whose
// half-width form CP932 cannot hold (for example the full-width yen sign, or
// an arrow) stays as it is, so nothing turns into "?" when written. Escaped
// bytes pass through unchanged. Every "ｰ" then becomes "-".
Text narrowName(TextView name);

// Always true: the half-width forms are a table of the program's own, so no
// data can be missing at run time.
bool narrowingAvailable();

} // namespace oddsconv
