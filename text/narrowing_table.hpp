// The name-narrowing table compiled into the program: generated into
// text/narrowing_table.cpp (scripts/regen-tables) from ICU's
// Fullwidth-Halfwidth transliterator and glibc's CP932 converter, read by
// narrowing.cpp.
//
// For each character that CP932 can hold, the table gives what the narrowing
// of runner names makes of it: its half-width form from the transliterator,
// the character itself where CP932 cannot hold that form, then "-" for every
// "ｰ". The generator has checked that the transliterator works on one
// character at a time there, so a name narrows to its characters' narrowings.
#pragma once

#include <span>

namespace oddsconv::narrowing {

// A character and its narrowing, one or two characters (`second` is 0 for one).
struct NarrowedChar {
    char32_t from;
    char32_t first;
    char32_t second;
};

// Only the characters whose narrowing is other than themselves, none of them
// ASCII; sorted by `from`.
extern const std::span<const NarrowedChar> kNarrowedChars;

} // namespace oddsconv::narrowing
