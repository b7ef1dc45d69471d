// The pieces that the POSIX halves of the platform layer share: error codes,
// descriptors closed on scope exit, whole writes. Included by the platform's
// own *_posix.cpp files alone.
#pragma once

#include <cerrno>
#include <cstddef>
#include <expected>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace oddsconv::platform::posix {

inline std::error_code lastError() {
    return {errno, std::generic_category()};
}

// File descriptor closed on scope exit.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    int reset() {
        const int result = fd >= 0 ? ::close(fd) : 0;
        fd = -1;
        return result;
    }
};

// Writes all the bytes at the descriptor's position.
inline std::expected<void, std::error_code> writeAll(int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(lastError());
        }
        done += static_cast<std::size_t>(put);
    }
    return {};
}

} // namespace oddsconv::platform::posix
