// Synthetic source folders for tests and benchmarks: guideline files and the
// ZO, UO, JO and DE files of their races, in the SPAT4 or D-net layout, with
// Japanese names in CP932 at the byte positions the converters read. The same
// options always give the same bytes.
#pragma once

#include "engine/file_error.hpp"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace oddsconv::sample {

enum class Layout { Spat4, Dnet };

struct Options {
    Layout layout = Layout::Spat4;
    int meetings = 3; // 1 to 26
    int races = 12;   // 1 to 12 per meeting
    std::uint64_t seed = 1;
};

inline constexpr int kMaxMeetings = 26;
inline constexpr int kMaxRaces = 12;

// Why the options cannot be used, or empty text when they can.
std::string optionsProblem(const Options& options);

// The venue code of meeting m (1-based): 26, 56, 57, 61, 62, 66 (the built-in
// venues), then other codes, all distinct.
std::string venueCode(int meeting);

struct SampleFile {
    std::string name;  // e.g. "UY-1.pat", "ZO2607.pat"
    std::string bytes; // the whole content
};

// Every file of the folder: per meeting its guideline file UY-<m>.pat, then per
// race ZO<venue><race>.pat, UO..., JO... (SPAT4 only) and DE..., with the race
// as two digits. Options must pass optionsProblem.
std::vector<SampleFile> sampleFiles(const Options& options);

// What a folder written from the options holds, for checks of a conversion.
struct RacePlan {
    std::string venue;
    int race;
    int runners; // 8 to 16
};
std::vector<RacePlan> racePlans(const Options& options);

// Creates the folder (and its parents) when missing and writes every sample
// file into it, replacing files of the same names. The number of files written.
std::expected<std::size_t, FileError> writeSampleFolder(const std::filesystem::path& folder,
                                                        const Options& options);

} // namespace oddsconv::sample
