// The conversion run: folder checks, removal of old output, guideline files,
// choice of meetings, meeting files and odds files.
//
// One ConversionRun lives as long as the program: the meeting table, the
// selection and the source layout of a run are kept until the next run
// overwrites them.
#pragma once

#include "engine/file_system.hpp"
#include "engine/meeting_choice.hpp"
#include "engine/meeting_table.hpp"
#include "engine/odds_context.hpp"
#include "engine/user_interface.hpp"
#include "settings/convert_mode.hpp"
#include "settings/venue_registry.hpp"

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>

namespace oddsconv {

// How a run ended. Every ending but Converted, Declined and ChoiceClosed has
// shown its message.
enum class RunOutcome {
    Converted,         // every file written; "変換しました。" shown
    NoSourceFolder,    // "変換元ﾌｫﾙﾀﾞが存在しません。"
    Declined,          // No to creating the destination or to deleting old output
    FolderNotMade,     // the destination could not be created
    GuidelineRefused,  // the guideline reader's message
    TooManyGuidelines, // a 27th guideline file
    NoGuidelines,      // "投票要項が存在しません。"
    ChoiceClosed,      // the meeting selection closed without a valid choice
    FileFailure,       // a file could not be listed, read, removed or written
    VenueNotFound,     // a chosen venue code that no guideline file has
};

// What a run wrote and removed in the destination.
struct RunCounts {
    std::size_t written = 0; // distinct files written (meeting files and race files)
    std::size_t removed = 0; // old .jra files removed after the question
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

    // Runs one conversion with the folders and mode set.
    RunOutcome runConversion(UserInterface& ui);

    const MeetingTable& meetingTable() const { return meetings_; }
    std::span<const std::int16_t> selectedMeetings() const {
        return std::span(selected_).first(static_cast<std::size_t>(selectedCount_));
    }
    SourceLayout sourceLayout() const { return layout_; }
    const RunCounts& lastCounts() const { return counts_; }
    const VenueTable& venues() const { return venues_; }

private:
    // A step either lets the run go on or ends it with an outcome.
    using Step = std::expected<void, RunOutcome>;

    Step prepareDestination(UserInterface& ui);
    Step removeOldOutput(UserInterface& ui);
    Step readGuidelines(UserInterface& ui);
    Step chooseMeetings(UserInterface& ui);
    RunOutcome convertSelected(UserInterface& ui);
    RunOutcome reportFailure(UserInterface& ui, const FileError& error);

    VenueTable venues_;
    const FileSystem& files_;
    Text sourceFolder_;
    Text destFolder_;
    ConvertMode convertMode_ = ConvertMode::Notes;

    MeetingTable meetings_;
    std::array<std::int16_t, kMostChosenMeetings> selected_{};
    std::int16_t selectedCount_ = 0;
    SourceLayout layout_ = SourceLayout::Spat4;
    std::optional<std::vector<int>> chosenVenues_;
    RunCounts counts_;
    bool writing_ = false; // the current run has begun to write output
};

// The line of a meeting in the selection list: "[ ", code, " ]  ", label.
Text meetingListLine(const MeetingRecord& meeting);

} // namespace oddsconv
