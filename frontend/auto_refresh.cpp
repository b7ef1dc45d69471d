#include "frontend/auto_refresh.hpp"

#include "engine/file_service.hpp"
#include "platform/local_time.hpp"

namespace oddsconv {

AutoRefresh::AutoRefresh(VenueTable venues, const FileSystem& files, std::chrono::seconds interval,
                         ReadRetry retry)
    : run_(std::move(venues), files, std::move(retry)), files_(files), interval_(interval) {}

std::optional<Pane> AutoRefresh::pane() const {
    const AutoRefreshTarget* target = state_.target();
    return target ? std::optional(target->pane) : std::nullopt;
}

bool AutoRefresh::start(AutoRefreshTarget target) {
    if (target.pane == Pane::Notes) {
        stop(AutoRefreshStop::NotStarted);
        return false;
    }
    stop(AutoRefreshStop::NotStarted);
    state_.start(std::move(target));
    const auto interval = std::chrono::duration_cast<std::chrono::milliseconds>(interval_);
    schedule_.emplace(interval, settleTime(interval));
    return true;
}

void AutoRefresh::stop(AutoRefreshStop why) {
    state_.stop(why);
    schedule_.reset();
    refreshNote_.clear();
    tooltip_.clear();
}

bool AutoRefresh::fieldChanged(FolderField field, TextView text) {
    if (!state_.fieldChanged(field, text))
        return false;
    stop(AutoRefreshStop::FolderEdited);
    return true;
}

std::optional<AutoRefresh::Clock::time_point> AutoRefresh::nextTick() const {
    if (!on() || !schedule_)
        return std::nullopt;
    return schedule_->nextLook();
}

std::optional<AutoRefresh::Clock::time_point> AutoRefresh::tick(Clock::time_point now) {
    const AutoRefreshTarget* target = state_.target();
    if (!target || !schedule_)
        return std::nullopt;
    const auto stamps = files_.stampFiles(toPath(target->source), U"*.pat");
    if (!schedule_->look(now, stamps ? RefreshSchedule::Stamps(*stamps) : std::nullopt))
        return schedule_->nextLook();

    RefreshRequest request{target->source, target->dest, modeOfPane(target->pane), target->venues,
                           std::nullopt};
    request.venuesOnlyBeyondThree = true;
    last_ = run_.refresh(request);
    schedule_->refreshed(last_->has_value());
    const Text time = platform::localTimeText(std::chrono::system_clock::now()).substr(11);
    if (*last_) {
        refreshNote_ = U"自動変換 " + time;
        tooltip_ = U"最終自動変換 " + time;
    } else {
        refreshNote_ = U"自動変換 失敗";
        tooltip_ = time + U" " + last_->error().message();
    }
    return schedule_->nextLook();
}

Text AutoRefresh::captionNote() const {
    return on() ? refreshNote_ : state_.stopNote();
}

} // namespace oddsconv
