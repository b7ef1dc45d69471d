// The one machinery of every run (a convert button's, --yes, --refresh, a
// watch's and the window's automatic refresh): it reads one state of the
// source and puts that state's outputs in place as one set.
//
//  1. The destination is recovered first (engine/destination_recovery.hpp).
//  2. The guideline files are read, the meetings chosen (MeetingChooser),
//     and every output converted into memory. Source files that are still
//     being written are waited for (engine/complete_reads.hpp).
//  3. When the files that matter (engine/source_relevance.hpp) changed while
//     they were read, they are read again after the settle time (a bounded
//     number of times); a lone refresh also waits, within a bound, until
//     they have been quiet for the settle time.
//  4. The outputs are put in place as one set (engine/publish_outputs.hpp).
// Nothing in the destination changes before 4, so that every refusal, a
// closed selection and every failure leave it as it was.
#pragma once

#include "engine/complete_reads.hpp"
#include "engine/file_system.hpp"
#include "engine/meeting_choosers.hpp"
#include "engine/meeting_table.hpp"
#include "engine/odds_context.hpp"
#include "engine/publish_outputs.hpp"
#include "engine/refresh_schedule.hpp"
#include "engine/run_failure.hpp"
#include "engine/run_warnings.hpp"
#include "engine/source_relevance.hpp"
#include "settings/convert_mode.hpp"
#include "settings/venue_registry.hpp"

#include <chrono>
#include <expected>
#include <functional>
#include <vector>

namespace oddsconv {

struct RunRequest {
    Text sourceFolder;
    Text destFolder;
    ConvertMode mode = ConvertMode::Spat4;
};

struct RunControl {
    // Reads of a source file that is still short.
    ReadRetry retry;
    // Reads of the whole source, when it changed while it was read, and the
    // wait before each new read.
    int attempts = 3;
    std::chrono::milliseconds settle = kDefaultSettle;
    // How long a run waits for a source that is not yet quiet (a file that
    // matters changed less than the settle time ago) before it reads it as
    // it is: the quiet snapshot of a lone refresh. 0: no wait (a watch's
    // schedule has waited already).
    std::chrono::milliseconds quietLimit{0};
    // Putting the set in place.
    PublishControl publish;
    // Every wait of the run: true when a stop was requested meanwhile.
    // Nothing: the process's stop requests (platform/stop_signal.hpp).
    std::function<bool(std::chrono::milliseconds)> wait;
    // Asked between the steps; true ends the run with nothing changed.
    // Nothing: the process's stop requests.
    std::function<bool()> stopRequested;
    // An odds file that stays empty is passed over (a refresh) instead of
    // ending the run (a convert button's run).
    bool passOverEmptyFiles = false;
    // Today's local date, "YYYYMMDD", for the warning about guideline files
    // of another day (empty text: no such warning). Nothing: the system's
    // clock.
    std::function<Text()> today;
};

struct RunReport {
    std::vector<std::int16_t> chosen; // table indices, in the order A, B, C
    SourceLayout layout = SourceLayout::Spat4;
    PublishSummary published;
    RunWarnings warnings;
    // Which files of the source the outputs came from.
    SourceRelevance relevance;
    // The run's own time: without the time the user took to choose.
    std::chrono::milliseconds elapsed{0};
};

// `meetings` receives the meetings read (kept after the run, for the caller).
std::expected<RunReport, RunFailure>
convertToDestination(const FileSystem& files, const VenueTable& venues, const RunRequest& request,
                     MeetingChooser& chooser, const RunControl& control, MeetingTable& meetings);

// Creates a folder and every missing folder above it.
std::expected<void, FileError> makeFolders(const FileSystem& files,
                                           const std::filesystem::path& folder);

// The folder a field's text names: one pair of double quotes around the
// whole text (a path pasted from Explorer's "Copy as path") is taken off.
Text folderOfField(TextView text);

// The message of a run interrupted by a stop request.
inline constexpr TextView kInterrupted = U"変換を中断しました。";

} // namespace oddsconv
