// What oddsconv-cli tells of a run after it: the one-line summary and the
// log file that gets one line per run.
#pragma once

#include "text/unicode.hpp"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>

namespace oddsconv {

// "3場 (26,57,61) ﾌｧｲﾙ 111 削除 5 12 ms"; with the unchanged outputs of a
// refresh: "3場 (26,57,61) ﾌｧｲﾙ 111 (変更 11) 削除 0 12 ms".
Text runSummary(std::span<const int> venues, std::size_t written,
                std::optional<std::size_t> unchanged, std::size_t removed,
                std::chrono::milliseconds elapsed);

// A message of several lines as one line: " / " between them.
Text oneLine(TextView message);

// The log of --log: each line goes at the end of the file with the local time
// before it, in CP932 with CR LF, all or nothing (a full disk never leaves
// part of a line). Without a file, nothing is written.
class RunLog {
public:
    explicit RunLog(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

    // False (and a warning on stderr) when the line could not be written.
    bool append(TextView line) const;

private:
    std::optional<std::filesystem::path> file_;
};

} // namespace oddsconv
