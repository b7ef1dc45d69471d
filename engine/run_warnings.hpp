// What a run that put its set in place still has to say: source files that
// stayed short after every wait (converted as they were) or stayed empty
// (passed over), and guideline files of another day than today (the viewer
// would show another day's odds without a word). The summary line, the
// caption note, the tooltip and the log all carry it.
#pragma once

#include "text/unicode.hpp"

#include <vector>

namespace oddsconv {

struct RunWarnings {
    std::vector<Text> shortFiles; // names of the source files converted short
    std::vector<Text> emptyFiles; // names of the empty odds files passed over
    std::vector<Text> otherDays;  // dates ("2026-12-19") of chosen meetings that are not today

    bool empty() const { return shortFiles.empty() && emptyFiles.empty() && otherDays.empty(); }
    // One line ("書き込み途中のまま変換: ZO2601.pat 空のため変換せず: DE2601.pat"),
    // empty when there is nothing to say.
    Text text() const;
};

} // namespace oddsconv
