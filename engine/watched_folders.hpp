// The notifications of a watch's two folders (platform/folder_watch.hpp),
// told to its logic (engine/refresh_watch.hpp): the source, and the
// destination once it exists (again, after the user removed it). Where the
// system gives no notifications for the source, the watch is told to find
// changes by its looks.
#pragma once

#include "engine/refresh_watch.hpp"
#include "platform/folder_watch.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace oddsconv {

class WatchedFolders {
public:
    // clock: the time the changes came, as the watch counts it;
    // notifications: false to go without them (the looks alone).
    WatchedFolders(RefreshWatch& watch, std::function<RefreshWatch::Clock::time_point()> clock,
                   bool notifications = true);

    // Watches what is not watched yet, and tells the watch whether
    // notifications cover the source.
    void refresh();

    // Waits up to the time given (or a stop request), and tells the watch
    // the changes that came. With 0, only takes what is ready.
    void wait(std::chrono::milliseconds time);

    // What becomes ready when changes came, for a wait of the caller's own.
#ifdef _WIN32
    std::vector<void*> handles() const;
#else
    std::optional<int> descriptor() const;
#endif

private:
    RefreshWatch& watch_;
    std::function<RefreshWatch::Clock::time_point()> clock_;
    std::optional<platform::FolderWatch> notifier_;
    int source_ = -1;
    int dest_ = -1;
};

} // namespace oddsconv
