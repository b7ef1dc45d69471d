// Names of the per-race output files: kind, "-", slot digit, meet kind, race
// number in upper-case hexadecimal, ".JRA".
#pragma once

#include "engine/meeting_table.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace oddsconv {

// True for a character that may stand in an output file name on Windows and
// Linux alike: an ASCII letter or digit.
bool isSafeNameCharacter(char32_t c);

// destFolder / kind + "-" + slot digit + meet kind + hex(race) + ".JRA", or
// nothing when the meeting's fields would not make a plain name in destFolder.
std::optional<std::filesystem::path> raceFilePath(const std::filesystem::path& destFolder,
                                                  TextView kind, const MeetingRecord& meeting,
                                                  std::int64_t raceNumber);

// Where an odds file goes: the first chosen meeting of its venue and the path
// of its race file, or nothing when the file is passed over.
struct RaceOutput {
    const MeetingRecord& meeting;
    std::filesystem::path path;
};
std::optional<RaceOutput> findRaceOutput(const MeetingTable& meetings,
                                         const std::filesystem::path& destFolder, TextView kind,
                                         TextView venueCode, TextView raceNo);

} // namespace oddsconv
