// Unicode's half-width forms: of full-width letters, digits, signs and the
// ideographic space, of katakana, and of Hangul letters and a few symbols.
#pragma once

#include "settings/code_page.hpp"

namespace oddsconv {

// The half-width form of one character: one character, or two for a voiced
// katakana (ガ gives ｶﾞ); empty text when the character has none.
TextView halfwidthForm(char32_t c);

} // namespace oddsconv
