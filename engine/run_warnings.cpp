/*
 * Joins the warnings of a run into one line: short files, then empty files, then other days,
 * leaving out the groups with no entries.
 */
#include "engine/run_warnings.hpp"

namespace oddsconv {
namespace {

Text listed(TextView heading, const std::vector<Text>& names) {
    Text out(heading);
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? U" " : U", ") + names[i];
    return out;
}

} // namespace

Text RunWarnings::text() const {
    Text out;
    if (!shortFiles.empty())
        out = listed(U"書き込み途中のまま変換:", shortFiles);
    // The space goes in only when an earlier group has written something, so the line never starts
    // with one.
    if (!emptyFiles.empty())
        out += (out.empty() ? U"" : U" ") + listed(U"空のため変換せず:", emptyFiles);
    if (!otherDays.empty()) {
        Text days;
        for (const Text& day : otherDays)
            days += (days.empty() ? U"" : U", ") + day;
        out += (out.empty() ? U"" : U" ") + Text(U"投票要項の日付が今日ではありません (") + days +
               U")";
    }
    return out;
}

} // namespace oddsconv
