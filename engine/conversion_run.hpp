// The convert buttons' run (and oddsconv-cli without --refresh): the folder
// checks and questions, then the conversion of one state of the source
// into the destination as one set (engine/convert_to_destination.hpp).
//
// Every question comes in its order (create the destination, replace the old
// .jra files, the meeting selection) and every refusal has its message, but
// the destination's files change only once every output is ready: "Yes" to
// the question about old files means "replace the old set", and a refusal,
// a closed selection or a failure leaves the destination as it was.
//
// One ConversionRun lives as long as the program: the meeting table, the
// selection and the counts of a run are kept until the next run.
#pragma once

#include "engine/convert_to_destination.hpp"
#include "engine/file_system.hpp"
#include "engine/meeting_choice.hpp"
#include "engine/meeting_table.hpp"
#include "engine/user_interface.hpp"
#include "settings/convert_mode.hpp"
#include "settings/venue_registry.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace oddsconv {

// How a run ended. Every ending but Converted, Declined, ChoiceClosed and
// Interrupted has shown its message.
enum class RunOutcome {
    Converted,         // every file in place; "変換しました。" shown
    NoSourceFolder,    // "変換元ﾌｫﾙﾀﾞが存在しません。"
    Declined,          // No to creating the destination or to replacing old output
    FolderNotMade,     // the destination could not be created
    GuidelineRefused,  // the guideline reader's message
    TooManyGuidelines, // a 27th guideline file
    NoGuidelines,      // "投票要項が存在しません。"
    ChoiceClosed,      // the meeting selection closed without a valid choice
    FileFailure,       // a file could not be listed, read, written, put in place or removed
    VenueNotFound,     // a chosen venue code that no guideline file has
    Interrupted,       // a stop was requested (the program is ending)
};

// What a run wrote and removed in the destination.
struct RunCounts {
    std::size_t written = 0;   // outputs of the run (meeting files and race files)
    std::size_t unchanged = 0; // of them, targets that held the same bytes already
    std::size_t removed = 0;   // old .jra files that the new set lacks, removed
};

class ConversionRun {
public:
    // files: the file system the run works on (tests give one that fails).
    explicit ConversionRun(VenueTable venues, const FileSystem& files = systemFileSystem());

    void setSourceFolder(Text folder) { sourceFolder_ = std::move(folder); }
    void setDestFolder(Text folder) { destFolder_ = std::move(folder); }
    void setConvertMode(ConvertMode mode) { convertMode_ = mode; }
    // Meetings chosen by venue code (in the order of the meeting files A, B,
    // C) instead of all of them or the meeting selection; nothing: as usual.
    void setChosenVenues(std::optional<std::vector<int>> venues) {
        chosenVenues_ = std::move(venues);
    }
    // Waits, stop requests and retries (tests make them instant).
    void setControl(RunControl control) { control_ = std::move(control); }

    // Runs one conversion with the folders and mode set.
    RunOutcome runConversion(UserInterface& ui);

    const MeetingTable& meetingTable() const { return meetings_; }
    std::span<const std::int16_t> selectedMeetings() const { return selected_; }
    SourceLayout sourceLayout() const { return layout_; }
    const RunCounts& lastCounts() const { return counts_; }
    // The run's own time: from the end of the last question to the end of
    // the run, without the time at the meeting selection.
    std::chrono::milliseconds lastElapsed() const { return elapsed_; }
    // Source files that stayed short and were converted as they were.
    const RunWarnings& lastWarnings() const { return warnings_; }
    const VenueTable& venues() const { return venues_; }

private:
    // A step either lets the run go on or ends it with an outcome.
    using Step = std::expected<void, RunOutcome>;

    Step prepareDestination(UserInterface& ui);
    Step askAboutOldOutput(UserInterface& ui);
    RunOutcome reportFailure(UserInterface& ui, const RunFailure& failure);

    VenueTable venues_;
    const FileSystem& files_;
    Text sourceFolder_;
    Text destFolder_;
    ConvertMode convertMode_ = ConvertMode::Notes;
    RunControl control_;

    MeetingTable meetings_;
    std::vector<std::int16_t> selected_;
    std::optional<std::vector<int>> chosenVenues_;
    SourceLayout layout_ = SourceLayout::Spat4;
    RunCounts counts_;
    std::chrono::milliseconds elapsed_{0};
    RunWarnings warnings_;
};

} // namespace oddsconv
