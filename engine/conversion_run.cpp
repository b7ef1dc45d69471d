#include "engine/conversion_run.hpp"

#include "engine/de_converter.hpp"
#include "engine/file_service.hpp"
#include "engine/guideline_reader.hpp"
#include "engine/meeting_choice.hpp"
#include "engine/meeting_files.hpp"
#include "engine/number_text.hpp"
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

void ConversionRun::reportFailure(UserInterface& ui, const FileError& error) {
    runStatus_ = kRunFileFailure;
    if (!writing_) {
        ui.showMessage(describeFileError(error) + U"\r\n変換を中止しました。", MessageIcon::Error);
        return;
    }
    // Old output is gone before anything is written, so the .jra files that the
    // destination holds now are the ones this run has written.
    const auto written = files_.listRemovable(toPath(destFolder_), U"*.jra");
    const std::int64_t count = written ? static_cast<std::int64_t>(written->size()) : 0;
    ui.showMessage(describeFileError(error) + U"\r\n変換を中止しました。(作成済みﾌｧｲﾙ: " +
                       decimalText(count) + U")",
                   MessageIcon::Error);
}

bool ConversionRun::runConversion(UserInterface& ui) {
    writing_ = false;
    if (!files_.folderExists(sourceFolder_)) {
        ui.showMessage(U"変換元ﾌｫﾙﾀﾞが存在しません。", MessageIcon::Error);
        return false;
    }
    if (!prepareDestination(ui) || !readGuidelines(ui))
        return false;

    const std::int16_t count = meetings_.meetingCount();
    if (count == 0) {
        ui.showMessage(U"投票要項が存在しません。", MessageIcon::Error);
        return false;
    }
    if (static_cast<std::size_t>(count) <= kMostChosenMeetings) {
        for (std::int16_t k = 1; k <= count; ++k)
            selected_[static_cast<std::size_t>(k - 1)] = k;
        selectedCount_ = count;
        return convertSelected(ui);
    }
    runStatus_ = kRunChoiceClosed;
    std::vector<Text> lines;
    for (std::int16_t i = 1; i <= count; ++i)
        lines.push_back(meetingListLine(meetings_.entry(i)));
    const std::optional<std::vector<int>> marked = ui.chooseMeetings(lines);
    // A choice the interface should have refused counts as a closed dialog.
    if (!marked || !checkMeetingChoice(*marked, lines.size()))
        return false;
    selectedCount_ = 0;
    for (int p : *marked)
        selected_[static_cast<std::size_t>(selectedCount_++)] = static_cast<std::int16_t>(p + 1);
    runStatus_ = kRunGoOn;
    return convertSelected(ui);
}

bool ConversionRun::prepareDestination(UserInterface& ui) {
    if (!files_.folderExists(destFolder_)) {
        if (!ui.askYesNo(U"変換先ﾌｫﾙﾀﾞが存在しません。\r\n作成しますか？", MessageIcon::Warning))
            return false;
        if (auto made = files_.makeFolder(toPath(destFolder_)); !made) {
            ui.showMessage(systemReason(made.error().code), MessageIcon::Error);
            return false;
        }
        return true;
    }
    return removeOldOutput(ui);
}

bool ConversionRun::removeOldOutput(UserInterface& ui) {
    const fs::path dest = toPath(destFolder_);
    const auto old = files_.listRemovable(dest, U"*.jra");
    if (!old) {
        reportFailure(ui, old.error());
        return false;
    }
    if (old->empty())
        return true;
    if (!ui.askYesNo(
            U"既にPATﾌｧｲﾙが存在します。\r\n全てのPATﾌｧｲﾙを削除後、実行します。\r\nよろしいですか？",
            MessageIcon::Warning))
        return false;
    for (const Text& name : *old) {
        if (auto removed = files_.removeFile(dest / toPath(name)); !removed) {
            reportFailure(ui, removed.error());
            return false;
        }
    }
    return true;
}

bool ConversionRun::readGuidelines(UserInterface& ui) {
    meetings_.reset();
    const fs::path source = toPath(sourceFolder_);
    const auto names = files_.listFiles(source, U"UY-*.pat");
    if (!names) {
        reportFailure(ui, names.error());
        return false;
    }
    for (const Text& name : *names) {
        auto bytes = files_.readWholeFile(source / toPath(name));
        if (!bytes) {
            reportFailure(ui, bytes.error());
            return false;
        }
        sourceImage_ = SourceImage(std::move(*bytes));
        runStatus_ = readGuideline(
            GuidelineContext{sourceImage_, convertMode_, venues_, meetings_, layout_, ui});
        if (runStatus_ != kRunGoOn)
            return false;
    }
    return true;
}

bool ConversionRun::convertSelected(UserInterface& ui) {
    writing_ = true;
    const fs::path dest = toPath(destFolder_);
    if (auto written = writeMeetingFiles(meetings_, selectedMeetings(), dest, files_); !written) {
        reportFailure(ui, written.error());
        return false;
    }
    if (runStatus_ != kRunGoOn)
        return false;
    convertOddsFiles(ui);
    if (runStatus_ != kRunGoOn)
        return false;
    ui.showMessage(U"変換しました。", MessageIcon::Information);
    return true;
}

void ConversionRun::convertOddsFiles(UserInterface& ui) {
    const fs::path source = toPath(sourceFolder_);
    const fs::path dest = toPath(destFolder_);
    const auto names = files_.listFiles(source, U"*.pat");
    if (!names) {
        reportFailure(ui, names.error());
        return;
    }
    for (const Text& name : *names) {
        const Text kind = upperAscii(name.substr(0, 2));
        // Only the kinds that are converted are read: guideline and wide-odds
        // files are passed over without a read of their own.
        if (kind != U"ZO" && kind != U"UO" && kind != U"DE") {
            runStatus_ = kRunGoOn;
            continue;
        }
        const fs::path path = source / toPath(name);
        auto bytes = files_.readWholeFile(path);
        if (!bytes) {
            reportFailure(ui, bytes.error());
            return;
        }
        if (bytes->empty()) {
            reportFailure(ui, FileError{FileAction::Empty, path, {}});
            return;
        }
        sourceImage_ = SourceImage(std::move(*bytes));
        const OddsContext context{sourceImage_, layout_, meetings_, venues_,
                                  source,       dest,    files_,    *names};
        ConvertResult result = kind == U"ZO"   ? convertZO(context)
                               : kind == U"UO" ? convertUO(context, name)
                                               : convertDE(context);
        if (!result) {
            reportFailure(ui, result.error());
            return;
        }
        runStatus_ = kRunGoOn;
    }
}

} // namespace oddsconv
