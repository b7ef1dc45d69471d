// Notifications of changes in folders: which file of a watched folder was
// written, created, renamed or removed, and when a watched folder itself went
// away. inotify on Linux, ReadDirectoryChangesW (overlapped) on Windows.
//
// A folder that cannot be watched (a network share, too many watches, a
// file system without notifications) is refused when added, and the caller
// looks at it by polling instead; when the system's queue of changes
// overflowed, wait() says so once (Overflow) and the caller looks at
// everything again.
#pragma once

#include "text/unicode.hpp"

#include <chrono>
#include <expected>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace oddsconv::platform {

class FolderWatch {
public:
    enum class Change {
        Written,    // a file was created, written, or renamed into the folder
        Removed,    // a file was removed, or renamed out of the folder
        FolderGone, // the watched folder itself was removed or renamed
        Overflow,   // changes were lost: look at every watched folder again
    };
    struct Event {
        int folder = 0; // the id that add() gave; 0 for Overflow
        Text name;      // the file's name in the folder; empty for FolderGone and Overflow
        Change change = Change::Written;
    };

    // A watch without folders yet; an error when the system gives no
    // notifications at all.
    static std::expected<FolderWatch, std::error_code> open();

    FolderWatch(FolderWatch&&) noexcept;
    FolderWatch& operator=(FolderWatch&&) noexcept;
    ~FolderWatch();

    // Starts watching a folder (its own entries, not its subfolders); the id
    // of the folder for its events. An error when it cannot be watched, or
    // when it is on a network share whose changes by other computers the
    // system would not tell.
    std::expected<int, std::error_code> add(const std::filesystem::path& folder);
    // Stops watching a folder (nothing when it is not watched any more).
    void remove(int folder);

    // Waits until there are changes, a stop request (platform/stop_signal.hpp)
    // or the time is up; the changes, in the order they came (none when the
    // time ran out or a stop was requested).
    std::vector<Event> wait(std::chrono::milliseconds timeout);

    // What becomes ready when changes came, for a wait of the caller's own
    // (a window's event loop), which then takes them with wait(0).
#ifdef _WIN32
    std::vector<void*> handles() const;
#else
    int descriptor() const;
#endif

    struct State;

private:
    explicit FolderWatch(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace oddsconv::platform
