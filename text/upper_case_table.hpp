// The upper-case table compiled into the program: generated from ICU's
// u_toupper into text/upper_case_table.cpp (scripts/regen-tables), read
// by upper_case.cpp.
#pragma once

#include <cstdint>
#include <span>

namespace oddsconv::upper_case {

// Characters from `first` to `last` whose upper case lies `delta` code points
// away. Where upper and lower case alternate, `everyOther` says that only
// first, first + 2, ... map so; the ones between are their own upper case.
struct Range {
    char32_t first;
    char32_t last;
    std::int32_t delta;
    bool everyOther;
};

// Every character with an upper case other than itself lies in one range;
// the ranges are sorted and do not overlap.
extern const std::span<const Range> kRanges;

} // namespace oddsconv::upper_case
