// Reads that wait for a file the client is still writing. A source file that
// is empty or shorter than its kind needs (the client may be in the middle
// of writing it) is read again after a short pause, a bounded number of
// times; a file that stays short is then taken as it is, and named among
// the files that stayed short, so that one broken file cannot hold up a
// run for good.
#pragma once

#include "engine/forwarding_file_system.hpp"
#include "engine/meeting_table.hpp"
#include "engine/odds_context.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace oddsconv {

// How often and how long a short file is read again.
struct ReadRetry {
    int attempts = 6; // reads in all, the first one included
    std::chrono::milliseconds pause{250};
    // Waits between two reads (tests give one that finishes the file instead).
    std::function<void(std::chrono::milliseconds)> sleep;
    // True when the run is to stop: no more waiting then.
    std::function<bool()> stop;
};

// The bytes a source file of this kind (by its name) must hold to be read
// whole: a guideline file the shortest guideline length, a ZO or DE file its
// header and the runner entries it announces, a UO file its quinella block, a
// JO file its pair records. An odds file whose venue belongs to no chosen
// meeting needs nothing. 0: any length will do.
std::size_t requiredLength(TextView fileName, std::string_view bytes, SourceLayout layout,
                           const MeetingTable* meetings);

class CompleteReads final : public ForwardingFileSystem {
public:
    CompleteReads(const FileSystem& base, ReadRetry retry);

    // The layout that the run's service expects, before the guideline files
    // are read.
    void setLayout(SourceLayout layout) { layout_ = layout; }
    // The layout and the chosen meetings, once the guideline files are read.
    void setMeetings(SourceLayout layout, const MeetingTable& meetings) {
        layout_ = layout;
        meetings_ = &meetings;
    }

    std::expected<std::string, FileError>
    readWholeFile(const std::filesystem::path& path) const override;

    // The files that were still short after the last wait, in reading order.
    const std::vector<std::filesystem::path>& shortFiles() const { return short_; }

    // The odds files read once the meetings were known, by name: whether
    // each is a file of a chosen meeting (JO companions are read only for
    // those).
    const std::map<Text, bool>& oddsFilesRead() const { return oddsRead_; }

private:
    void noteOddsFile(const Text& name, std::string_view bytes) const;

    ReadRetry retry_;
    mutable std::vector<std::filesystem::path> short_;
    mutable std::map<Text, bool> oddsRead_;
    SourceLayout layout_ = SourceLayout::Spat4;
    const MeetingTable* meetings_ = nullptr;
};

} // namespace oddsconv
