/*
 * Converts a source folder into a destination without asking anything, and takes the result only
 * when the source stood still meanwhile. refresh() checks the folders; then, for each try,
 * convertInto() reads the meetings, chooses among them and converts into a StagedWrites.
 * putInPlace() commits that and removes the .jra files no longer written. meetings_ is filled by
 * convertInto() and read again by putInPlace(), so both have to belong to the same try.
 */
#include "engine/refresh_run.hpp"

#include "engine/file_service.hpp"
#include "engine/meeting_choice.hpp"
#include "engine/number_text.hpp"
#include "engine/run_steps.hpp"
#include "engine/staged_writes.hpp"

#include <algorithm>

namespace oddsconv {
namespace fs = std::filesystem;

namespace {

std::unexpected<RefreshFailure> failure(RefreshFailureKind kind, Text what, fs::path path = {},
                                        std::error_code reason = {}) {
    return std::unexpected(RefreshFailure{kind, std::move(what), std::move(path), reason});
}

// outputsChanged is passed as true by putInPlace() alone, where the destination may already differ
// from what it was.
std::unexpected<RefreshFailure> fileFailure(const FileError& error, bool outputsChanged = false) {
    return std::unexpected(RefreshFailure{RefreshFailureKind::File,
                                          Text(fileActionText(error.action)), error.path,
                                          error.code, outputsChanged});
}

} // namespace

// The path and the system's reason each take a line of their own, and no empty line is left when
// one is lacking.
Text RefreshFailure::message() const {
    Text text = what;
    if (!path.empty())
        text += U"\r\n" + pathText(path);
    if (reason)
        text += U"\r\n" + systemReason(reason);
    return text;
}

RefreshRun::RefreshRun(VenueTable venues, const FileSystem& files, ReadRetry retry)
    : venues_(std::move(venues)), files_(files), retry_(std::move(retry)) {}

std::expected<RefreshSummary, RefreshFailure> RefreshRun::refresh(const RefreshRequest& request) {
    const fs::path source = toPath(request.sourceFolder);
    const fs::path dest = toPath(request.destFolder);
    if (!files_.folderExists(request.sourceFolder))
        return failure(RefreshFailureKind::NoSourceFolder, U"変換元ﾌｫﾙﾀﾞが存在しません。", source);
    if (!files_.folderExists(request.destFolder)) {
        if (auto made = files_.makeFolder(dest); !made)
            return failure(RefreshFailureKind::FolderNotMade, U"ﾌｫﾙﾀﾞを作成できません。", dest,
                           made.error().code);
    }

    // The outputs go out only when they come from one state of the source: a
    // refresh during which the client changed a file starts again.
    constexpr int kAttempts = 3;
    // The stamps from before and after a try must both exist and be equal; one that could not be
    // taken counts as a change. When the third try fails this test too, the run ends with nothing
    // committed.
    for (int attempt = 1;; ++attempt) {
        const auto before = files_.stampFiles(source, U"*.pat");
        StagedWrites staged(files_);
        auto chosen = convertInto(staged, request, source, dest);
        if (!chosen)
            return std::unexpected(chosen.error()); // the staged files go with `staged`
        const auto after = files_.stampFiles(source, U"*.pat");
        if (before && after && *before == *after)
            return putInPlace(staged, *chosen, dest);
        if (attempt == kAttempts)
            return failure(RefreshFailureKind::SourceChanging,
                           U"変換元ﾌｧｲﾙが変換中に書き換えられました。", source);
    }
}

// Returns the chosen meetings as 1-based positions in meetings_. Lines come first, then venues,
// then every meeting if there are no more than kMostChosenMeetings.
std::expected<std::vector<std::int16_t>, RefreshFailure>
RefreshRun::convertInto(StagedWrites& staged, const RefreshRequest& request, const fs::path& source,
                        const fs::path& dest) {
    // Writes are staged on the real file system; reads wait for files that
    // are still being written.
    CompleteReads reads(staged, retry_);
    SourceLayout layout = SourceLayout::Spat4;
    if (auto read = readMeetings(reads, source, request.mode, venues_, meetings_, layout); !read) {
        if (const auto* file = std::get_if<FileError>(&read.error()))
            return fileFailure(*file);
        const auto& refused = std::get<GuidelineFailure>(read.error());
        return failure(RefreshFailureKind::GuidelineRefused, refused.message, refused.path);
    }
    if (meetings_.meetingCount() == 0)
        return failure(RefreshFailureKind::NoGuidelines, U"投票要項が存在しません。", source);

    std::vector<std::int16_t> chosen;
    if (request.lines) {
        const std::size_t lines = static_cast<std::size_t>(meetings_.meetingCount());
        const auto marks = marksOfLineNumbers(*request.lines, lines);
        if (!marks)
            return failure(RefreshFailureKind::ChoiceRefused,
                           U"番号 " + decimalText(marks.error()) + U" は一覧にありません。",
                           source);
        if (!checkMeetingChoice(*marks, lines))
            return failure(RefreshFailureKind::ChoiceRefused, Text(kChoiceRefused), source);
        for (const int p : *marks)
            chosen.push_back(static_cast<std::int16_t>(p + 1));
    } else if (request.venues &&
               !(request.venuesOnlyBeyondThree &&
                 static_cast<std::size_t>(meetings_.meetingCount()) <= kMostChosenMeetings)) {
        // Not reached when venuesOnlyBeyondThree is set and there are few enough meetings: the
        // venues are then left aside, and the next branch takes every meeting.
        auto found = meetingsOfVenues(meetings_, *request.venues);
        if (!found)
            return failure(RefreshFailureKind::VenueNotFound, venueNotFoundMessage(found.error()),
                           source);
        chosen = std::move(*found);
    } else if (static_cast<std::size_t>(meetings_.meetingCount()) <= kMostChosenMeetings) {
        for (std::int16_t i = 1; i <= meetings_.meetingCount(); ++i)
            chosen.push_back(i);
    } else {
        return failure(RefreshFailureKind::TooManyMeetings, Text(kTooManyMeetings), source);
    }

    // Has to follow readMeetings(), which fills both the layout and the table handed over here,
    // and to come before the conversion reads through it.
    reads.setMeetings(layout, meetings_);
    if (auto converted =
            convertChosenMeetings(reads, source, dest, meetings_, chosen, layout, venues_);
        !converted)
        return fileFailure(converted.error());
    return chosen;
}

// The old files are removed after the commit and not before, so a commit that fails has not cost
// the folder any of them.
std::expected<RefreshSummary, RefreshFailure>
RefreshRun::putInPlace(StagedWrites& staged, const std::vector<std::int16_t>& chosen,
                       const fs::path& dest) {
    // Every output is ready: now they replace the previous ones.
    if (auto committed = staged.commit(); !committed)
        return fileFailure(committed.error(), /*outputsChanged=*/true);

    RefreshSummary summary;
    summary.venues = venuesOf(meetings_, chosen);
    summary.written = staged.targets().size();
    summary.unchanged = staged.unchanged();
    const auto old = files_.listRemovable(dest, U"*.jra");
    if (!old)
        return fileFailure(old.error(), true);
    for (const Text& name : *old) {
        const fs::path path = dest / toPath(name);
        if (staged.targets().contains(path))
            continue;
        // The first refused removal ends the run; the new outputs stay, and so do the old files
        // not yet reached.
        if (auto removed = files_.removeFile(path); !removed)
            return fileFailure(removed.error(), true);
        ++summary.removed;
    }
    return summary;
}

} // namespace oddsconv
