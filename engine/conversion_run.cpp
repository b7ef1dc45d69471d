/*
 * Takes one conversion from the folder checks to the final message. The destination is prepared
 * first, by questions that can end the run with an outcome; then convertToDestination does the
 * work with a chooser that either asks the user or follows the given venue codes. Its report is
 * kept for the getters, and its failure is turned into a message and an outcome.
 */
#include "engine/conversion_run.hpp"

#include "engine/file_service.hpp"

namespace oddsconv {
namespace fs = std::filesystem;

ConversionRun::ConversionRun(VenueTable venues, const FileSystem& files)
    : venues_(std::move(venues)), files_(files) {}

// The first switch decides what is shown, the second what is returned. Kinds without a case in the
// second, TooManyMeetings and ChoiceRefused among them, come out as FileFailure.
RunOutcome ConversionRun::reportFailure(UserInterface& ui, const RunFailure& failure) {
    switch (failure.kind) {
    case RunFailureKind::ChoiceClosed:
        return RunOutcome::ChoiceClosed; // the selection said what it had to
    case RunFailureKind::Interrupted:
        return RunOutcome::Interrupted; // the program is ending
    case RunFailureKind::GuidelineRefused:
    case RunFailureKind::TooManyGuidelines:
    case RunFailureKind::NoGuidelines:
    case RunFailureKind::VenueNotFound:
    case RunFailureKind::TooManyMeetings:
    case RunFailureKind::ChoiceRefused:
        // A refusal is a full message by itself; the other failures get the line about the stopped
        // conversion and the note on the destination.
        ui.showMessage(failure.what, MessageIcon::Error);
        break;
    default:
        ui.showMessage(failure.message() + U"\r\n変換を中止しました。" + failure.destinationNote(),
                       MessageIcon::Error);
        break;
    }
    switch (failure.kind) {
    case RunFailureKind::GuidelineRefused:
        return RunOutcome::GuidelineRefused;
    case RunFailureKind::TooManyGuidelines:
        return RunOutcome::TooManyGuidelines;
    case RunFailureKind::NoGuidelines:
        return RunOutcome::NoGuidelines;
    case RunFailureKind::VenueNotFound:
        return RunOutcome::VenueNotFound;
    default:
        return RunOutcome::FileFailure;
    }
}

RunOutcome ConversionRun::runConversion(UserInterface& ui) {
    // Cleared before the first check, so that a run that ends early does not show the counts,
    // warnings or selection of the one before.
    counts_ = {};
    elapsed_ = {};
    warnings_ = {};
    selected_.clear();
    meetings_.reset();
    // Comes before the destination's questions: without a source, nothing is asked and no folder
    // is made.
    if (!files_.folderExists(folderOfField(sourceFolder_))) {
        ui.showMessage(U"変換元ﾌｫﾙﾀﾞが存在しません。", MessageIcon::Error);
        return RunOutcome::NoSourceFolder;
    }
    if (const Step prepared = prepareDestination(ui); !prepared)
        return prepared.error();

    AskingChooser asking(ui);
    std::optional<VenueChooser> byVenue;
    if (chosenVenues_)
        byVenue.emplace(*chosenVenues_);
    // The chooser is a reference, so both candidates are locals that outlive the call below. The
    // cast gives the two branches a common type.
    MeetingChooser& chooser = byVenue ? static_cast<MeetingChooser&>(*byVenue) : asking;
    const RunRequest request{sourceFolder_, destFolder_, convertMode_};
    auto report = convertToDestination(files_, venues_, request, chooser, control_, meetings_);
    if (!report)
        return reportFailure(ui, report.error());
    // These are indexes into meetings_, which the conversion has filled, so the two belong
    // together until the next run.
    selected_ = std::move(report->chosen);
    layout_ = report->layout;
    counts_ = {report->published.written, report->published.unchanged, report->published.removed};
    elapsed_ = report->elapsed;
    warnings_ = std::move(report->warnings);
    ui.showMessage(U"変換しました。", MessageIcon::Information);
    return RunOutcome::Converted;
}

ConversionRun::Step ConversionRun::prepareDestination(UserInterface& ui) {
    const Text dest = folderOfField(destFolder_);
    // Only a folder that exists can hold old output; a new one needs no second question.
    if (files_.folderExists(dest))
        return askAboutOldOutput(ui);
    if (!ui.askYesNo(U"変換先ﾌｫﾙﾀﾞが存在しません。\r\n作成しますか？", MessageIcon::Warning))
        return std::unexpected(RunOutcome::Declined);
    if (auto made = makeFolders(files_, toPath(dest)); !made) {
        ui.showMessage(describeFileError(made.error()), MessageIcon::Error);
        return std::unexpected(RunOutcome::FolderNotMade);
    }
    return {};
}

ConversionRun::Step ConversionRun::askAboutOldOutput(UserInterface& ui) {
    const fs::path dest = toPath(folderOfField(destFolder_));
    // A failed listing ends the run, as it cannot tell whether there are old files to ask about.
    const auto old = files_.listRemovable(dest, U"*.jra");
    if (!old) {
        ui.showMessage(describeFileError(old.error()) + U"\r\n変換を中止しました。",
                       MessageIcon::Error);
        return std::unexpected(RunOutcome::FileFailure);
    }
    // "Yes" lets the run replace the old set once the new one is ready; the
    // old files that the new set lacks go then.
    if (!old->empty() &&
        !ui.askYesNo(
            U"既にPATﾌｧｲﾙが存在します。\r\n全てのPATﾌｧｲﾙを削除後、実行します。\r\nよろしいですか？",
            MessageIcon::Warning))
        return std::unexpected(RunOutcome::Declined);
    // Reached without old files or after a Yes. Nothing has been removed at this point.
    return {};
}

} // namespace oddsconv
