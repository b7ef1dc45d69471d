/*
 * Passes folder events on to the watch, each with the clock's time as it is handled. refresh()
 * registers whichever folder has no id yet. wait() resets an id to -1 when its folder goes, so
 * refresh() has to run again before events from that folder resume. Without a source id, wait()
 * only sleeps.
 */
#include "engine/watched_folders.hpp"

#include "platform/stop_signal.hpp"

namespace oddsconv {

WatchedFolders::WatchedFolders(RefreshWatch& watch,
                               std::function<RefreshWatch::Clock::time_point()> clock,
                               bool notifications)
    : watch_(watch), clock_(std::move(clock)) {
    if (!notifications)
        return;
    // A failed open leaves notifier_ empty, which refresh() reports as not notified.
    if (auto opened = platform::FolderWatch::open())
        notifier_.emplace(std::move(*opened));
}

void WatchedFolders::refresh() {
    if (notifier_) {
        if (source_ < 0) {
            if (auto id = notifier_->add(watch_.source()))
                source_ = *id;
        }
        // A destination that cannot be added keeps -1 and is tried again at the next refresh().
        if (dest_ < 0) {
            if (auto id = notifier_->add(watch_.dest()))
                dest_ = *id;
        }
    }
    watch_.setNotified(notifier_ && source_ >= 0);
}

void WatchedFolders::wait(std::chrono::milliseconds time) {
    if (!notifier_ || source_ < 0) {
        if (time.count() > 0)
            platform::StopSignal::waitFor(time);
        return;
    }
    using Change = platform::FolderWatch::Change;
    for (const auto& event : notifier_->wait(time)) {
        const auto at = clock_();
        if (event.change == Change::Overflow) {
            watch_.changesLost(at);
        } else if (event.folder == source_) {
            if (event.change == Change::FolderGone) {
                source_ = -1;
                watch_.changesLost(at);
            } else {
                watch_.sourceChanged(event.name, at);
            }
        } else if (event.folder == dest_) {
            if (event.change == Change::FolderGone) {
                dest_ = -1;
                // The name is left empty because the whole folder went, not one output.
                watch_.destinationLost({}, at);
            } else if (event.change == Change::Removed) {
                // Of the changes inside the destination, only removals are passed on.
                watch_.destinationLost(event.name, at);
            }
        }
    }
}

#ifdef _WIN32
std::vector<void*> WatchedFolders::handles() const {
    return notifier_ ? notifier_->handles() : std::vector<void*>{};
}
#else
std::optional<int> WatchedFolders::descriptor() const {
    return notifier_ ? std::optional(notifier_->descriptor()) : std::nullopt;
}
#endif

} // namespace oddsconv
