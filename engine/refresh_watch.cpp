#include "engine/refresh_watch.hpp"

#include "engine/file_service.hpp"
#include "platform/staging.hpp"

#include <algorithm>

namespace oddsconv {
namespace fs = std::filesystem;

RefreshWatch::RefreshWatch(RefreshRun& run, RefreshRequest request, RefreshSchedule::Timing timing,
                           std::function<Clock::time_point()> clock, const FileSystem& files)
    : run_(run), request_(std::move(request)), clock_(std::move(clock)), files_(files),
      source_(toPath(folderOfField(request_.sourceFolder))),
      dest_(toPath(folderOfField(request_.destFolder))), schedule_(timing, clock_()) {}

std::optional<std::vector<FileStamp>> RefreshWatch::relevantStamps() const {
    const auto stamps = files_.stampFiles(source_, matching(U"*.pat"));
    if (!stamps)
        return std::nullopt;
    return relevance_.filter(files_, source_, *stamps);
}

bool RefreshWatch::destinationComplete() const {
    if (!files_.folderExists(pathText(dest_)))
        return false;
    return std::all_of(outputs_.begin(), outputs_.end(), [&](const Text& name) {
        const auto kind = files_.entryKind(dest_ / toPath(name));
        return !kind || *kind != EntryKind::Missing;
    });
}

void RefreshWatch::sourceChanged(TextView name, Clock::time_point now) {
    if (relevance_.matters(files_, source_, name))
        schedule_.changed(now);
}

void RefreshWatch::destinationLost(TextView name, Clock::time_point now) {
    if (name.empty()) {
        schedule_.changed(now); // the folder itself: made again
        return;
    }
    // Our own put-in-place moves files aside and back: only a file of the set
    // that is not there any more counts.
    const bool ours = std::any_of(outputs_.begin(), outputs_.end(), [&](const Text& output) {
        return platform::kFileNamesIgnoreCase ? compareUpperForms(output, name) == 0
                                              : output == name;
    });
    if (!ours)
        return;
    const auto kind = files_.entryKind(dest_ / toPath(name));
    if (kind && *kind == EntryKind::Missing)
        schedule_.changed(now);
}

void RefreshWatch::changesLost(Clock::time_point now) {
    schedule_.changed(now);
}

std::optional<RefreshWatch::Outcome> RefreshWatch::wake() {
    const Clock::time_point now = clock_();
    // A look at the stamps: the slow check, and without notifications also
    // the look just before a refresh, which must find the files quiet.
    const bool dueNow = schedule_.refreshDueBy(now);
    if (now >= schedule_.lookDue() || (!notified_ && dueNow && converted_)) {
        const auto stamps = relevantStamps();
        if (!seen_ || *seen_ != stamps) {
            if (converted_ && stamps != converted_)
                schedule_.changed(now);
        }
        seen_ = stamps;
        // A destination that lost files since the last look (a change once).
        const bool whole = !converted_ || destinationComplete();
        if (!whole && destinationWhole_)
            schedule_.changed(now);
        destinationWhole_ = whole;
        schedule_.looked(now);
    }
    if (!schedule_.refreshDueBy(now))
        return std::nullopt;

    Outcome outcome = run_.refresh(request_);
    const Clock::time_point ended = clock_();
    if (outcome) {
        schedule_.refreshed(ended, RefreshSchedule::Ending::Succeeded);
        // The meetings stay those of this refresh for the rest of the day.
        request_.venues = outcome->venues;
        request_.lines.reset();
        relevance_ = outcome->relevance;
        outputs_ = std::set<Text>(outcome->outputs.begin(), outcome->outputs.end());
        converted_ = relevantStamps();
        seen_ = converted_;
        destinationWhole_ = true;
    } else {
        schedule_.refreshed(ended, outcome.error().kind == RunFailureKind::SourceChanging
                                       ? RefreshSchedule::Ending::SourceChanged
                                       : RefreshSchedule::Ending::Failed);
    }
    return outcome;
}

} // namespace oddsconv
