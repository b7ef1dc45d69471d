// The conversion run: folder checks, removal of old output, guideline files,
// choice of meetings, meeting files and odds files.
//
// One ConversionRun lives as long as the program: the meeting table, the
// selection, the source layout and the status of a run are kept until the
// next run overwrites them.
#pragma once

#include "engine/file_system.hpp"
#include "engine/meeting_choice.hpp"
#include "engine/meeting_table.hpp"
#include "engine/odds_context.hpp"
#include "engine/source_image.hpp"
#include "engine/user_interface.hpp"
#include "settings/venue_registry.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

namespace oddsconv {

// RunStatus values besides those of the guideline reader.
inline constexpr std::int16_t kRunGoOn = 0;
inline constexpr std::int16_t kRunChoiceClosed = -1;
inline constexpr std::int16_t kRunFileFailure = -10;

class ConversionRun {
public:
    // files: the file system the run works on (tests give one that fails).
    explicit ConversionRun(VenueTable venues, const FileSystem& files = systemFileSystem());

    void setSourceFolder(Text folder) { sourceFolder_ = std::move(folder); }
    void setDestFolder(Text folder) { destFolder_ = std::move(folder); }
    void setConvertMode(std::int16_t mode) { convertMode_ = mode; }

    // Runs one conversion with the folders and mode set. True when it ended
    // with the completion message "変換しました。".
    bool runConversion(UserInterface& ui);

    const MeetingTable& meetingTable() const { return meetings_; }
    std::span<const std::int16_t> selectedMeetings() const {
        return std::span(selected_).first(static_cast<std::size_t>(selectedCount_));
    }
    std::int16_t runStatus() const { return runStatus_; }
    SourceLayout sourceLayout() const { return layout_; }
    const VenueTable& venues() const { return venues_; }

private:
    bool prepareDestination(UserInterface& ui);
    bool removeOldOutput(UserInterface& ui);
    bool readGuidelines(UserInterface& ui);
    void chooseMeetings(UserInterface& ui);
    bool convertSelected(UserInterface& ui);
    void convertOddsFiles(UserInterface& ui);
    void reportFailure(UserInterface& ui, const FileError& error);

    VenueTable venues_;
    const FileSystem& files_;
    Text sourceFolder_;
    Text destFolder_;
    std::int16_t convertMode_ = 3;

    SourceImage sourceImage_;
    MeetingTable meetings_;
    std::array<std::int16_t, kMostChosenMeetings> selected_{};
    std::int16_t selectedCount_ = 0;
    std::int16_t runStatus_ = kRunGoOn;
    SourceLayout layout_ = SourceLayout::Spat4;
    bool writing_ = false; // the current run has begun to write output
};

// The line of a meeting in the selection list: "[ ", code, " ]  ", label.
Text meetingListLine(const MeetingRecord& meeting);

} // namespace oddsconv
