#include "engine/conversion_run.hpp"

#include "engine/de_converter.hpp"
#include "engine/file_service.hpp"
#include "engine/guideline_reader.hpp"
#include "engine/meeting_files.hpp"
#include "engine/number_text.hpp"
#include "engine/source_image.hpp"
#include "engine/uo_converter.hpp"
#include "engine/zo_converter.hpp"

namespace oddsconv {
namespace fs = std::filesystem;

namespace {

Text upperAscii(TextView text) {
    Text out(text);
    for (char32_t& c : out) {
        if (c >= U'a' && c <= U'z')
            c = c - U'a' + U'A';
    }
    return out;
}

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
    // Old output is gone before anything is written, so the .jra files that the
    // destination holds now are the ones this run has written.
    const auto written = files_.listRemovable(toPath(destFolder_), U"*.jra");
    const std::int64_t count = written ? static_cast<std::int64_t>(written->size()) : 0;
    ui.showMessage(describeFileError(error) + U"\r\n変換を中止しました。(作成済みﾌｧｲﾙ: " +
                       decimalText(count) + U")",
                   MessageIcon::Error);
    return RunOutcome::FileFailure;
}

RunOutcome ConversionRun::runConversion(UserInterface& ui) {
    writing_ = false;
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
    }
    return {};
}

ConversionRun::Step ConversionRun::readGuidelines(UserInterface& ui) {
    meetings_.reset();
    const fs::path source = toPath(sourceFolder_);
    const auto names = files_.listFiles(source, U"UY-*.pat");
    if (!names)
        return std::unexpected(reportFailure(ui, names.error()));
    for (const Text& name : *names) {
        auto bytes = files_.readWholeFile(source / toPath(name));
        if (!bytes)
            return std::unexpected(reportFailure(ui, bytes.error()));
        const SourceImage image(std::move(*bytes));
        auto meeting = readGuideline(image, convertMode_, venues_);
        if (!meeting) {
            ui.showMessage(meeting.error().message, MessageIcon::Error);
            return std::unexpected(RunOutcome::GuidelineRefused);
        }
        if (meetings_.full()) {
            ui.showMessage(U"投票要項が26場を超えています。", MessageIcon::Error);
            return std::unexpected(RunOutcome::TooManyGuidelines);
        }
        layout_ = guidelineLayout(image);
        meetings_.append(std::move(*meeting));
    }
    return {};
}

ConversionRun::Step ConversionRun::chooseMeetings(UserInterface& ui) {
    const std::int16_t count = meetings_.meetingCount();
    if (count == 0) {
        ui.showMessage(U"投票要項が存在しません。", MessageIcon::Error);
        return std::unexpected(RunOutcome::NoGuidelines);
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
    const fs::path dest = toPath(destFolder_);
    if (auto written = writeMeetingFiles(meetings_, selectedMeetings(), dest, files_); !written)
        return reportFailure(ui, written.error());
    if (const Step converted = convertOddsFiles(ui); !converted)
        return converted.error();
    ui.showMessage(U"変換しました。", MessageIcon::Information);
    return RunOutcome::Converted;
}

ConversionRun::Step ConversionRun::convertOddsFiles(UserInterface& ui) {
    const fs::path source = toPath(sourceFolder_);
    const fs::path dest = toPath(destFolder_);
    const auto names = files_.listFiles(source, U"*.pat");
    if (!names)
        return std::unexpected(reportFailure(ui, names.error()));
    for (const Text& name : *names) {
        const Text kind = upperAscii(name.substr(0, 2));
        // Only the kinds that are converted are read: guideline and wide-odds
        // files are passed over without a read of their own.
        if (kind != U"ZO" && kind != U"UO" && kind != U"DE")
            continue;
        const fs::path path = source / toPath(name);
        auto bytes = files_.readWholeFile(path);
        if (!bytes)
            return std::unexpected(reportFailure(ui, bytes.error()));
        if (bytes->empty())
            return std::unexpected(reportFailure(ui, FileError{FileAction::Empty, path, {}}));
        const SourceImage image(std::move(*bytes));
        const OddsContext context{image, layout_, meetings_, venues_, source, dest, files_, *names};
        const ConvertResult result = kind == U"ZO"   ? convertZO(context)
                                     : kind == U"UO" ? convertUO(context, name)
                                                     : convertDE(context);
        if (!result)
            return std::unexpected(reportFailure(ui, result.error()));
    }
    return {};
}

} // namespace oddsconv
