// A refresh: the conversion of a source folder into a destination that a
// viewer may be reading at that very moment, for a scheduler or a watch loop.
// Beside the convert buttons' run (which stays as it is), a refresh
//  - asks nothing and shows no box: it returns what it did, or why it failed
//    (message, path, reason);
//  - creates the destination when it is missing;
//  - reads and converts everything first, writing every output to a
//    temporary file in the destination, and only when all of them are written
//    puts them in place of their targets, then removes the .jra files of the
//    destination that it did not write. A refresh that fails before that
//    removes its temporary files and leaves the previous outputs byte for
//    byte;
//  - waits for a source file that the client is still writing (complete_reads),
//    and starts again when the source changed while it was read, so that
//    the outputs come from one state of the source;
//  - chooses meetings by venue code, so that the choice stays the same while
//    guideline files are added during the day.
#pragma once

#include "engine/complete_reads.hpp"
#include "engine/file_system.hpp"
#include "engine/meeting_table.hpp"
#include "settings/convert_mode.hpp"
#include "settings/venue_registry.hpp"

#include <expected>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace oddsconv {

struct RefreshRequest {
    Text sourceFolder;
    Text destFolder;
    ConvertMode mode = ConvertMode::Spat4;
    // The venue codes to convert, in the order of the meeting files A, B, C;
    // nothing: every meeting, when there are one to three.
    std::optional<std::vector<int>> venues;
    // Or the meetings by their 1-based line of the selection list (in list
    // order); the summary tells their venue codes, for the next refresh.
    std::optional<std::vector<int>> lines;
    // The venues apply only when the source holds more than three meetings;
    // with one to three every meeting is converted.
    bool venuesOnlyBeyondThree = false;
};

struct RefreshSummary {
    std::vector<int> venues;   // the venue codes converted, in the order A, B, C
    std::size_t written = 0;   // outputs of this refresh (those unchanged included)
    std::size_t unchanged = 0; // of them, targets that held the same bytes already
    std::size_t removed = 0;   // .jra files removed as no longer written
};

enum class RefreshFailureKind {
    NoSourceFolder,
    FolderNotMade,
    File,             // a file could not be listed, read, written, put in place or removed
    GuidelineRefused, // also a 27th guideline file
    NoGuidelines,
    TooManyMeetings, // more than three meetings and no venues given
    VenueNotFound,
    ChoiceRefused,  // lines that are no valid choice of the list
    SourceChanging, // the client kept changing the source while it was read
};

struct RefreshFailure {
    RefreshFailureKind kind;
    Text what;                   // the message, as a run would show it
    std::filesystem::path path;  // the file or folder concerned; may be empty
    std::error_code reason;      // the system's reason, when there is one
    bool outputsChanged = false; // some outputs were already put in place

    // What, the path and the reason, one per line (CR LF).
    Text message() const;
};

class StagedWrites;

class RefreshRun {
public:
    explicit RefreshRun(VenueTable venues, const FileSystem& files = systemFileSystem(),
                        ReadRetry retry = {});

    std::expected<RefreshSummary, RefreshFailure> refresh(const RefreshRequest& request);

    // The meetings read by the last refresh, in listing order.
    const MeetingTable& meetingTable() const { return meetings_; }
    const VenueTable& venues() const { return venues_; }

private:
    // Reads and converts everything into staged files; the chosen meetings.
    std::expected<std::vector<std::int16_t>, RefreshFailure>
    convertInto(StagedWrites& staged, const RefreshRequest& request,
                const std::filesystem::path& source, const std::filesystem::path& dest);
    // Puts the staged files in place and removes the outputs no longer written.
    std::expected<RefreshSummary, RefreshFailure>
    putInPlace(StagedWrites& staged, const std::vector<std::int16_t>& chosen,
               const std::filesystem::path& dest);

    VenueTable venues_;
    const FileSystem& files_;
    ReadRetry retry_;
    MeetingTable meetings_;
};

// The message of a refresh that found more than three meetings and had no
// venues to choose from.
inline constexpr TextView kTooManyMeetings =
    U"開催が4場以上あります。変換する開催を３場まで選択してください。";

} // namespace oddsconv
