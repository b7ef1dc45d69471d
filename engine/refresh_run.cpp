#include "engine/refresh_run.hpp"

#include "engine/file_service.hpp"
#include "engine/meeting_choice.hpp"

namespace oddsconv {
namespace fs = std::filesystem;

RefreshRun::RefreshRun(VenueTable venues, const FileSystem& files, ReadRetry retry)
    : venues_(std::move(venues)), files_(files) {
    control_.retry = std::move(retry);
    control_.passOverEmptyFiles = true;
}

std::expected<RefreshSummary, RefreshFailure> RefreshRun::refresh(const RefreshRequest& request) {
    const Text source = folderOfField(request.sourceFolder);
    const Text dest = folderOfField(request.destFolder);
    if (!files_.folderExists(source))
        return std::unexpected(RunFailure{RunFailureKind::NoSourceFolder,
                                          U"変換元ﾌｫﾙﾀﾞが存在しません。",
                                          toPath(source),
                                          {},
                                          {}});
    if (!files_.folderExists(dest)) {
        if (auto made = makeFolders(files_, toPath(dest)); !made)
            return std::unexpected(RunFailure{RunFailureKind::FolderNotMade,
                                              Text(fileActionText(FileAction::MakeFolder)),
                                              made.error().path,
                                              made.error().code,
                                              {}});
    }

    FewMeetingsChooser few;
    std::optional<VenueChooser> byVenue;
    std::optional<LineChooser> byLine;
    MeetingChooser* chooser = &few;
    if (request.lines)
        chooser = &byLine.emplace(*request.lines);
    else if (request.venues)
        chooser = &byVenue.emplace(*request.venues, request.venuesOnlyBeyondThree);

    const RunRequest run{request.sourceFolder, request.destFolder, request.mode};
    auto report = convertToDestination(files_, venues_, run, *chooser, control_, meetings_);
    if (!report)
        return std::unexpected(std::move(report.error()));
    RefreshSummary summary;
    summary.venues = venuesOf(meetings_, report->chosen);
    summary.written = report->published.written;
    summary.unchanged = report->published.unchanged;
    summary.removed = report->published.removed;
    summary.commitWindow = report->published.commitWindow;
    summary.warnings = std::move(report->warnings);
    summary.outputs = std::move(report->published.names);
    summary.relevance = std::move(report->relevance);
    return summary;
}

} // namespace oddsconv
