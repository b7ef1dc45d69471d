// A refresh: the conversion of a source folder into a destination that a
// viewer may be reading at that very moment, for a scheduler or a watch loop.
// It is the convert buttons' run (engine/convert_to_destination.hpp) without
// its questions and boxes:
//  - it returns what it did, or why it failed (message, path, reason, and
//    what became of the destination);
//  - it creates the destination (and the folders above it) when missing;
//  - it chooses meetings by venue code or by line of the list, so that the
//    choice stays the same while guideline files are added during the day;
//    with neither, a source of more than three meetings is refused.
#pragma once

#include "engine/convert_to_destination.hpp"
#include "engine/file_system.hpp"
#include "engine/meeting_table.hpp"
#include "engine/run_failure.hpp"
#include "settings/convert_mode.hpp"
#include "settings/venue_registry.hpp"

#include <expected>
#include <optional>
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
    std::chrono::microseconds commitWindow{0};
    RunWarnings warnings;
    std::vector<Text> outputs; // the names of the set now in place
    SourceRelevance relevance; // which source files the outputs came from
};

using RefreshFailureKind = RunFailureKind;
using RefreshFailure = RunFailure;

class RefreshRun {
public:
    explicit RefreshRun(VenueTable venues, const FileSystem& files = systemFileSystem(),
                        ReadRetry retry = {});

    // Waits, stop requests and retries (the retry above among them). An
    // empty odds file is always passed over in a refresh.
    void setControl(RunControl control) {
        control_ = std::move(control);
        control_.passOverEmptyFiles = true;
    }
    const RunControl& control() const { return control_; }

    std::expected<RefreshSummary, RefreshFailure> refresh(const RefreshRequest& request);

    // The meetings read by the last refresh, in listing order.
    const MeetingTable& meetingTable() const { return meetings_; }
    const VenueTable& venues() const { return venues_; }

private:
    VenueTable venues_;
    const FileSystem& files_;
    RunControl control_;
    MeetingTable meetings_;
};

} // namespace oddsconv
