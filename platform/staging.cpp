// What the staging pieces are alike in on every system; the rest is in
// staging_posix.cpp and staging_win32.cpp.
#include "platform/staging.hpp"

#include <utility>

namespace oddsconv::platform {

HeldFile::HeldFile(HeldFile&& other) noexcept
    : path_(std::move(other.path_)), aside_(std::move(other.aside_)), linked_(other.linked_),
      handle_(std::exchange(other.handle_, nullptr)) {}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        aside_ = std::move(other.aside_);
        linked_ = other.linked_;
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

HeldFile::~HeldFile() {
    close();
}

} // namespace oddsconv::platform
