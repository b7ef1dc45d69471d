// The steps that every kind of run takes alike: reading the guideline files
// into the meeting table, and converting the chosen meetings (meeting files,
// then every odds file of theirs). The runs differ only in how they speak to
// the user and in the file system they hand these steps.
#pragma once

#include "engine/file_error.hpp"
#include "engine/file_system.hpp"
#include "engine/meeting_table.hpp"
#include "engine/odds_context.hpp"
#include "settings/convert_mode.hpp"
#include "settings/venue_registry.hpp"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <variant>
#include <vector>

namespace oddsconv {

// A guideline file that ends the reading: refused by the reader, or one more
// than the table holds.
struct GuidelineFailure {
    enum class Reason { Refused, TooMany };
    Reason reason;
    std::filesystem::path path;
    Text message; // what the user is shown, with the error icon
};

using MeetingsFailure = std::variant<FileError, GuidelineFailure>;

// Resets the table and reads every UY-*.pat file of the source folder into it,
// in listing order; the layout becomes that of the accepted files. Stops at
// the first failure, with the meetings read before it kept.
std::expected<void, MeetingsFailure> readMeetings(const FileSystem& files,
                                                  const std::filesystem::path& source,
                                                  ConvertMode mode, const VenueTable& venues,
                                                  MeetingTable& meetings, SourceLayout& layout);

// What becomes of an odds file without a single byte: it stops the run (a
// convert button's run), or it is passed over and named (a refresh, which
// must not stop for one broken file).
struct EmptyFiles {
    bool passOver = false;
    std::vector<std::filesystem::path>* passedOver = nullptr;
};

// Writes the meeting files of the chosen meetings (table indices, in slot
// order) and converts every odds file of the source folder that belongs to
// one of them. Stops at the first file that cannot be read or written.
std::expected<void, FileError>
convertChosenMeetings(const FileSystem& files, const std::filesystem::path& source,
                      const std::filesystem::path& dest, MeetingTable& meetings,
                      std::span<const std::int16_t> chosen, SourceLayout layout,
                      const VenueTable& venues, EmptyFiles empty = {});

} // namespace oddsconv
