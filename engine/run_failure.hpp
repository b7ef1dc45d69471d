// Why a run (a convert button's run, --yes, --refresh, a watch's or the
// window's automatic refresh) ended without its outputs in place, and what
// that left in the destination.
#pragma once

#include "text/unicode.hpp"

#include <filesystem>
#include <system_error>
#include <vector>

namespace oddsconv {

enum class RunFailureKind {
    NoSourceFolder,
    FolderNotMade,
    File, // a file could not be listed, read, written, put in place or removed
    GuidelineRefused,
    TooManyGuidelines, // a 27th guideline file
    NoGuidelines,
    TooManyMeetings, // more than three meetings and nothing to choose them by
    VenueNotFound,
    ChoiceRefused,  // lines that are no valid choice of the list
    ChoiceClosed,   // the meeting selection closed, or no --select where one was needed
    SourceChanging, // the client kept changing the source while it was read
    DiskFull,       // no room on the destination's disk for the outputs that change
    Busy,           // another run was putting its outputs in place in the same folder
    Interrupted,    // a stop was requested (Ctrl+C, SIGTERM, the console closing)
};

// What a failed run left in the destination: nothing changed (every failure
// but one), or, when putting the set in place failed midway and the old
// files could not all be put back, a mix of old and new files that the next
// run puts back before anything else.
struct DestinationState {
    bool mixed = false;
    std::vector<Text> newFiles; // the names of the files that are new, when mixed
};

struct RunFailure {
    RunFailureKind kind;
    Text what;                  // the message, as a run shows it
    std::filesystem::path path; // the file or folder concerned; may be empty
    std::error_code reason;     // the system's reason, when there is one
    DestinationState destination;

    // What, the path and the reason, one per line (CR LF).
    Text message() const;
    // What the failure left in the destination, for failures that came to
    // the destination's files at all ("変換先のﾌｧｲﾙは変更していません。", or
    // the mix and its new files); empty for the refusals before that.
    Text destinationNote() const;
    // The message and the note: what a refresh reports.
    Text report() const;
};

// The note of a destination left as it was.
inline constexpr TextView kDestinationUnchanged = U"変換先のﾌｧｲﾙは変更していません。";

} // namespace oddsconv
