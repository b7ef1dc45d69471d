/*
 * Keeps a destination up to date while the state holds a target. start() builds the watch and then
 * the folder notifications on top of it, tick() lets the watch refresh when that is due, and
 * notified() takes in folder changes; both give the time of the next wake. The watch and the
 * folders read now_ through callbacks as their clock, so both methods set it before they call
 * either. Each outcome becomes the caption note and the tooltip, which stop() clears.
 */
#include "frontend/auto_refresh.hpp"

#include "engine/file_service.hpp"
#include "platform/local_time.hpp"

namespace oddsconv {

AutoRefresh::AutoRefresh(VenueTable venues, const FileSystem& files, std::chrono::seconds interval,
                         ReadRetry retry)
    : run_(std::move(venues), files, std::move(retry)), files_(files), interval_(interval) {
    // The watch's schedule waits for quiet and reads again after a change
    // during a read; the run itself does neither.
    RunControl control = run_.control();
    control.attempts = 1;
    control.quietLimit = std::chrono::milliseconds(0);
    run_.setControl(control);
}

std::optional<Pane> AutoRefresh::pane() const {
    const AutoRefreshTarget* target = state_.target();
    return target ? std::optional(target->pane) : std::nullopt;
}

bool AutoRefresh::start(AutoRefreshTarget target) {
    stop(AutoRefreshStop::NotStarted);
    if (target.pane == Pane::Notes)
        return false;
    // Filled before the target is moved into the state below, because its texts may be empty after
    // the move.
    RefreshRequest request{target.source, target.dest,  modeOfPane(target.pane),
                           target.venues, std::nullopt, true};
    state_.start(std::move(target));
    RefreshSchedule::Timing timing;
    timing.rescan = interval_;
    timing.retry = interval_;
    // The clock callback keeps this object's address, so the object must stay in place while the
    // watch lives.
    watch_.emplace(
        run_, std::move(request), timing, [this] { return now_; }, files_);
    folders_.emplace(
        *watch_, [this] { return now_; }, notifications_);
    folders_->refresh();
    return true;
}

void AutoRefresh::stop(AutoRefreshStop why) {
    state_.stop(why);
    // The folders were built on *watch_, so they go before it.
    folders_.reset();
    watch_.reset();
    refreshNote_.clear();
    tooltip_.clear();
}

bool AutoRefresh::fieldChanged(FolderField field, TextView text) {
    if (!state_.fieldChanged(field, text))
        return false;
    // The state has already turned itself off here; this drops the watch, the folders and the
    // notes as well, which the state does not hold.
    stop(AutoRefreshStop::FolderEdited);
    return true;
}

std::optional<AutoRefresh::Clock::time_point> AutoRefresh::nextTick() const {
    if (!on() || !watch_)
        return std::nullopt;
    return watch_->nextWake();
}

void AutoRefresh::showOutcome(const RefreshWatch::Outcome& outcome) {
    // Cuts the first 11 characters, the length of a date and a blank, and leaves a time such as
    // 14:03:05.
    const Text time = platform::localTimeText(std::chrono::system_clock::now()).substr(11);
    if (outcome) {
        // What the refresh still has to say (a file that stayed short, the
        // guidelines of another day) is said at once, in the caption too.
        const Text warnings = outcome->warnings.text();
        refreshNote_ = U"自動変換 " + time + (warnings.empty() ? U"" : U" " + warnings);
        tooltip_ = U"最終自動変換 " + time + (warnings.empty() ? U"" : U"\r\n" + warnings);
    } else {
        refreshNote_ =
            outcome.error().destination.mixed ? U"自動変換 失敗 (新旧混在)" : U"自動変換 失敗";
        tooltip_ = time + U" " + outcome.error().report();
    }
}

std::optional<AutoRefresh::Clock::time_point> AutoRefresh::tick(Clock::time_point now) {
    if (!state_.target() || !watch_)
        return std::nullopt;
    now_ = now;
    // An empty result means that no refresh ended on this wake, so last_ and the notes stay as
    // they were.
    if (auto outcome = watch_->wake()) {
        last_ = std::move(*outcome);
        showOutcome(*last_);
        folders_->refresh(); // a destination made anew is watched again
    }
    return watch_->nextWake();
}

#ifdef _WIN32
std::vector<void*> AutoRefresh::notificationHandles() const {
    return folders_ ? folders_->handles() : std::vector<void*>{};
}
#else
std::optional<int> AutoRefresh::notificationDescriptor() const {
    return folders_ ? folders_->descriptor() : std::nullopt;
}
#endif

std::optional<AutoRefresh::Clock::time_point> AutoRefresh::notified(Clock::time_point now) {
    if (!state_.target() || !watch_)
        return std::nullopt;
    now_ = now;
    // A wait of 0 ms takes in what is pending without holding up the caller's event loop.
    folders_->wait(std::chrono::milliseconds(0));
    folders_->refresh();
    return watch_->nextWake();
}

Text AutoRefresh::captionNote() const {
    return on() ? refreshNote_ : state_.stopNote();
}

} // namespace oddsconv
