#include "engine/conversion_run.hpp"

#include "engine/file_service.hpp"
#include "engine/forwarding_file_system.hpp"
#include "engine/number_text.hpp"
#include "engine/run_steps.hpp"

#include <algorithm>
#include <set>

namespace oddsconv {
namespace fs = std::filesystem;

namespace {

// Counts the distinct files that the run writes.
class WriteCounter final : public ForwardingFileSystem {
public:
    WriteCounter(const FileSystem& base, RunCounts& counts)
        : ForwardingFileSystem(base), counts_(counts) {}

    std::expected<void, FileError> writeFileAtomically(const fs::path& path,
                                                       std::string_view bytes) const override {
        auto written = base().writeFileAtomically(path, bytes);
        if (written && written_.insert(path.native()).second)
            counts_.written = written_.size();
        return written;
    }

private:
    RunCounts& counts_;
    mutable std::set<fs::path::string_type> written_; // by the path's own string: cheap to compare
};

} // namespace

ConversionRun::ConversionRun(VenueTable venues, const FileSystem& files)
    : venues_(std::move(venues)), files_(files) {}

Text meetingListLine(const MeetingRecord& meeting) {
    return U"[ " + meeting.venueCode + U" ]  " + meeting.venueLabel;
}

RunOutcome ConversionRun::reportFailure(UserInterface& ui, const FileError& error) {
    if (!writing_) {
        ui.showMessage(describeFileError(error) + U"\r\n変換を中止しました。", MessageIcon::Error);
        return RunOutcome::FileFailure;
    }
    ui.showMessage(describeFileError(error) + U"\r\n変換を中止しました。(作成済みﾌｧｲﾙ: " +
                       decimalText(static_cast<std::int64_t>(counts_.written)) + U")",
                   MessageIcon::Error);
    return RunOutcome::FileFailure;
}

RunOutcome ConversionRun::runConversion(UserInterface& ui) {
    writing_ = false;
    counts_ = {};
    if (!files_.folderExists(sourceFolder_)) {
        ui.showMessage(U"変換元ﾌｫﾙﾀﾞが存在しません。", MessageIcon::Error);
        return RunOutcome::NoSourceFolder;
    }
    for (const auto step : {&ConversionRun::prepareDestination, &ConversionRun::readGuidelines,
                            &ConversionRun::chooseMeetings}) {
        if (const Step done = (this->*step)(ui); !done)
            return done.error();
    }
    return convertSelected(ui);
}

ConversionRun::Step ConversionRun::prepareDestination(UserInterface& ui) {
    if (files_.folderExists(destFolder_))
        return removeOldOutput(ui);
    if (!ui.askYesNo(U"変換先ﾌｫﾙﾀﾞが存在しません。\r\n作成しますか？", MessageIcon::Warning))
        return std::unexpected(RunOutcome::Declined);
    if (auto made = files_.makeFolder(toPath(destFolder_)); !made) {
        ui.showMessage(systemReason(made.error().code), MessageIcon::Error);
        return std::unexpected(RunOutcome::FolderNotMade);
    }
    return {};
}

ConversionRun::Step ConversionRun::removeOldOutput(UserInterface& ui) {
    const fs::path dest = toPath(destFolder_);
    const auto old = files_.listRemovable(dest, U"*.jra");
    if (!old)
        return std::unexpected(reportFailure(ui, old.error()));
    if (old->empty())
        return {};
    if (!ui.askYesNo(
            U"既にPATﾌｧｲﾙが存在します。\r\n全てのPATﾌｧｲﾙを削除後、実行します。\r\nよろしいですか？",
            MessageIcon::Warning))
        return std::unexpected(RunOutcome::Declined);
    for (const Text& name : *old) {
        if (auto removed = files_.removeFile(dest / toPath(name)); !removed)
            return std::unexpected(reportFailure(ui, removed.error()));
        ++counts_.removed;
    }
    return {};
}

ConversionRun::Step ConversionRun::readGuidelines(UserInterface& ui) {
    const auto read =
        readMeetings(files_, toPath(sourceFolder_), convertMode_, venues_, meetings_, layout_);
    if (read)
        return {};
    if (const auto* file = std::get_if<FileError>(&read.error()))
        return std::unexpected(reportFailure(ui, *file));
    const auto& refused = std::get<GuidelineFailure>(read.error());
    ui.showMessage(refused.message, MessageIcon::Error);
    return std::unexpected(refused.reason == GuidelineFailure::Reason::TooMany
                               ? RunOutcome::TooManyGuidelines
                               : RunOutcome::GuidelineRefused);
}

ConversionRun::Step ConversionRun::chooseMeetings(UserInterface& ui) {
    const std::int16_t count = meetings_.meetingCount();
    if (count == 0) {
        ui.showMessage(U"投票要項が存在しません。", MessageIcon::Error);
        return std::unexpected(RunOutcome::NoGuidelines);
    }
    if (chosenVenues_) {
        const auto chosen = meetingsOfVenues(meetings_, *chosenVenues_);
        if (!chosen) {
            ui.showMessage(venueNotFoundMessage(chosen.error()), MessageIcon::Error);
            return std::unexpected(RunOutcome::VenueNotFound);
        }
        selectedCount_ = static_cast<std::int16_t>(chosen->size());
        std::copy(chosen->begin(), chosen->end(), selected_.begin());
        return {};
    }
    if (static_cast<std::size_t>(count) <= kMostChosenMeetings) {
        for (std::int16_t k = 1; k <= count; ++k)
            selected_[static_cast<std::size_t>(k - 1)] = k;
        selectedCount_ = count;
        return {};
    }
    std::vector<Text> lines;
    for (std::int16_t i = 1; i <= count; ++i)
        lines.push_back(meetingListLine(meetings_.entry(i)));
    const std::optional<std::vector<int>> marked = ui.chooseMeetings(lines);
    // A choice the interface should have refused counts as a closed dialog.
    if (!marked || !checkMeetingChoice(*marked, lines.size()))
        return std::unexpected(RunOutcome::ChoiceClosed);
    selectedCount_ = 0;
    for (int p : *marked)
        selected_[static_cast<std::size_t>(selectedCount_++)] = static_cast<std::int16_t>(p + 1);
    return {};
}

RunOutcome ConversionRun::convertSelected(UserInterface& ui) {
    writing_ = true;
    const WriteCounter counter(files_, counts_);
    if (auto converted = convertChosenMeetings(counter, toPath(sourceFolder_), toPath(destFolder_),
                                               meetings_, selectedMeetings(), layout_, venues_);
        !converted)
        return reportFailure(ui, converted.error());
    ui.showMessage(U"変換しました。", MessageIcon::Information);
    return RunOutcome::Converted;
}

} // namespace oddsconv
