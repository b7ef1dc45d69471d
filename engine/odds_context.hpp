// What an odds converter reads of the run that calls it.
#pragma once

#include "engine/file_error.hpp"
#include "engine/file_system.hpp"
#include "engine/meeting_table.hpp"
#include "engine/source_image.hpp"
#include "settings/venue_registry.hpp"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>

namespace oddsconv {

enum class SourceLayout : std::int16_t { Spat4 = 1, Dnet = 2 };

struct OddsContext {
    const SourceImage& image; // the odds file being converted
    SourceLayout layout;
    const MeetingTable& meetings;
    const VenueTable& venues;
    const std::filesystem::path& sourceFolder;
    const std::filesystem::path& destFolder;
    const FileSystem& files = systemFileSystem();
    // The run's listing of the source folder's *.pat files, in listing order;
    // empty when the converter is called without a run.
    std::span<const Text> sourceNames = {};
};

// Success when the file was converted or passed over; an error when an output
// file could not be written (the run then reports it and ends).
using ConvertResult = std::expected<void, FileError>;

} // namespace oddsconv
