/*
 * Builds the summary line of a run and appends lines to the log file. The plain run and the
 * refresh commands hand their text to RunLog::append, which puts the local time in front, folds
 * line breaks and encodes the line for code page 932.
 */
#include "app/run_report.hpp"
#include "text/code_page.hpp"

#include "app/terminal_interface.hpp"
#include "engine/file_service.hpp"
#include "engine/number_text.hpp"
#include "platform/files.hpp"
#include "platform/local_time.hpp"

namespace oddsconv {

namespace {

Text number(std::size_t n) {
    return decimalText(static_cast<std::int64_t>(n));
}

} // namespace

Text runSummary(std::span<const int> venues, std::size_t written,
                std::optional<std::size_t> unchanged, std::size_t removed,
                std::chrono::milliseconds elapsed) {
    Text codes;
    for (const int venue : venues)
        codes += (codes.empty() ? U"" : U",") + decimalText(venue);
    Text line = number(venues.size()) + U"場 (" + codes + U") ﾌｧｲﾙ " + number(written);
    // The unchanged files are part of those written and must not outnumber them, as the unsigned
    // difference would wrap: 24 written with 20 unchanged shows 4.
    if (unchanged)
        line += U" (変更 " + number(written - *unchanged) + U")";
    line += U" 削除 " + number(removed) + U" " + decimalText(elapsed.count()) + U" ms";
    return line;
}

Text oneLine(TextView message) {
    Text out;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const char32_t c = message[i];
        if (c == U'\r' || c == U'\n') {
            // CR LF counts as one break, so it gives one separator and not two.
            if (c == U'\r' && i + 1 < message.size() && message[i + 1] == U'\n')
                ++i;
            out += U" / ";
        } else {
            out += c;
        }
    }
    return out;
}

bool RunLog::append(TextView line) const {
    // Having no log file counts as success.
    if (!file_)
        return true;
    const Text text =
        platform::localTimeText(std::chrono::system_clock::now()) + U" " + oneLine(line) + U"\r\n";
    if (auto appended = platform::appendToFile(*file_, encodeCp932(text)); !appended) {
        writeTerminal(ConsoleStream::Error, U"oddsconv-cli: ログに書き込めません: " +
                                                pathText(*file_) + U": " +
                                                platform::systemReason(appended.error()) + U"\n");
        return false;
    }
    return true;
}

} // namespace oddsconv
