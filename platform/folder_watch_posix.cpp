// Folder notifications on Linux: one inotify descriptor for every watched
// folder, read when it becomes readable (or the stop pipe does).
#include "platform/folder_watch.hpp"

#include "platform/files_posix.hpp"
#include "platform/stop_signal.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace oddsconv::platform {
namespace fs = std::filesystem;
using posix::lastError;

namespace {

// File systems whose changes made by other computers inotify never hears of.
bool onNetworkShare(const fs::path& folder) {
    struct statfs st {};
    // When statfs fails the folder is not refused here; inotify_add_watch then reports the actual
    // error.
    if (::statfs(folder.c_str(), &st) != 0)
        return false;
    switch (static_cast<unsigned long>(st.f_type)) {
    case 0x6969:     // NFS
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x517B:     // SMB
    case 0x65735546: // FUSE (sshfs and the like)
    case 0x01021997: // 9p (shared folders of virtual machines)
    case 0x786F4256: // vboxsf
        return true;
    default:
        return false;
    }
}

constexpr std::uint32_t kWatched = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE |
                                   IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                                   IN_ATTRIB;

} // namespace

// Held by one unique_ptr, so moving a FolderWatch hands the descriptor on and it is closed once;
// closing it also ends its watches.
struct FolderWatch::State {
    int fd = -1;
    std::map<int, int> ids; // inotify's watch descriptor -> our id (the same number)
    ~State() {
        if (fd >= 0)
            ::close(fd);
    }
};

FolderWatch::FolderWatch(std::unique_ptr<State> state) : state_(std::move(state)) {}
FolderWatch::FolderWatch(FolderWatch&&) noexcept = default;
FolderWatch& FolderWatch::operator=(FolderWatch&&) noexcept = default;
FolderWatch::~FolderWatch() = default;

std::expected<FolderWatch, std::error_code> FolderWatch::open() {
    auto state = std::make_unique<State>();
    // wait() reads until the queue is empty, and without IN_NONBLOCK its last read would block.
    state->fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (state->fd < 0)
        return std::unexpected(lastError());
    return FolderWatch(std::move(state));
}

std::expected<int, std::error_code> FolderWatch::add(const fs::path& folder) {
    if (onNetworkShare(folder))
        return std::unexpected(std::make_error_code(std::errc::operation_not_supported));
    // IN_ONLYDIR refuses a path that is not a folder. A folder added twice gets the same watch
    // descriptor, so one remove() ends it for both callers.
    const int wd = ::inotify_add_watch(state_->fd, folder.c_str(), kWatched | IN_ONLYDIR);
    if (wd < 0)
        return std::unexpected(lastError());
    state_->ids[wd] = wd;
    return wd;
}

int FolderWatch::descriptor() const {
    return state_->fd;
}

void FolderWatch::remove(int folder) {
    // The id goes first: events still queued for the folder, and the IN_IGNORED that ending the
    // watch causes, find no id in wait() and are dropped.
    if (state_->ids.erase(folder) > 0)
        ::inotify_rm_watch(state_->fd, folder);
}

std::vector<FolderWatch::Event> FolderWatch::wait(std::chrono::milliseconds timeout) {
    std::vector<Event> events;
    pollfd fds[2] = {{state_->fd, POLLIN, 0}, {StopSignal::descriptor(), POLLIN, 0}};
    if (StopSignal::requested())
        return events;
    // A negative time becomes 0, since poll would take it as waiting without end.
    const int ready =
        ::poll(fds, fds[1].fd >= 0 ? 2 : 1,
               static_cast<int>(std::clamp<std::int64_t>(timeout.count(), 0, INT_MAX)));
    // A poll interrupted by a signal also ends here, before the time is up. Changes not read stay
    // queued for the next call.
    if (ready <= 0 || StopSignal::requested() || (fds[0].revents & POLLIN) == 0)
        return events;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(state_->fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof(inotify_event);
            // len counts the zero bytes that end and pad the name: "a.txt" with len 16 moves on by
            // 16 + 16 = 32 bytes.
            at += sizeof(inotify_event) + event.len;
            // Tested before the lookup, because an overflow record carries watch descriptor -1 and
            // would be dropped as unknown.
            if ((event.mask & IN_Q_OVERFLOW) != 0) {
                events.push_back({0, {}, Change::Overflow});
                continue;
            }
            const auto id = state_->ids.find(event.wd);
            if (id == state_->ids.end())
                continue;
            if ((event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0) {
                // Once: a folder renamed away is not watched at its new place,
                // and the IN_IGNORED that follows a removal finds no id.
                events.push_back({id->second, {}, Change::FolderGone});
                if ((event.mask & IN_IGNORED) == 0)
                    ::inotify_rm_watch(state_->fd, event.wd);
                state_->ids.erase(id);
                continue;
            }
            // Without a name the event concerns the folder itself, such as its attributes; entries
            // that are subfolders are skipped too.
            if (event.len == 0 || (event.mask & IN_ISDIR) != 0)
                continue;
            // A rename within the folder gives two events: Removed for the old name, Written for
            // the new one.
            const bool removed = (event.mask & (IN_DELETE | IN_MOVED_FROM)) != 0;
            events.push_back(
                {id->second, fromUtf8(name), removed ? Change::Removed : Change::Written});
        }
    }
    return events;
}

} // namespace oddsconv::platform
