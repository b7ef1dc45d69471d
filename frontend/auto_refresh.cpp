#include "frontend/auto_refresh.hpp"

#include "engine/file_service.hpp"
#include "platform/local_time.hpp"

namespace oddsconv {

AutoRefresh::AutoRefresh(VenueTable venues, const FileSystem& files, std::chrono::seconds interval,
                         ReadRetry retry)
    : run_(std::move(venues), files, std::move(retry)), files_(files), interval_(interval) {}

bool AutoRefresh::start(Pane pane, Clock::time_point) {
    stop();
    if (pane == Pane::Notes)
        return false;
    on_ = true;
    pane_ = pane;
    const auto interval = std::chrono::duration_cast<std::chrono::milliseconds>(interval_);
    schedule_.emplace(interval, settleTime(interval));
    return true;
}

void AutoRefresh::stop() {
    on_ = false;
    schedule_.reset();
    captionNote_.clear();
    tooltip_.clear();
}

std::optional<AutoRefresh::Clock::time_point> AutoRefresh::nextTick() const {
    if (!on_ || !schedule_)
        return std::nullopt;
    return schedule_->nextLook();
}

std::optional<AutoRefresh::Clock::time_point>
AutoRefresh::tick(Clock::time_point now, const Text& source, const Text& dest) {
    if (!on_)
        return std::nullopt;
    const auto stamps = files_.stampFiles(toPath(source), U"*.pat");
    if (!schedule_->look(now, stamps ? RefreshSchedule::Stamps(*stamps) : std::nullopt))
        return schedule_->nextLook();

    RefreshRequest request{source, dest, modeOfPane(pane_), venues_, std::nullopt};
    last_ = run_.refresh(request);
    schedule_->refreshed(last_->has_value());
    const Text time = platform::localTimeText(std::chrono::system_clock::now()).substr(11);
    if (*last_) {
        captionNote_ = U"自動変換 " + time;
        tooltip_ = U"最終自動変換 " + time;
    } else {
        captionNote_ = U"自動変換 失敗";
        tooltip_ = time + U" " + last_->error().report();
    }
    return schedule_->nextLook();
}

} // namespace oddsconv
