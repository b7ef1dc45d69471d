// The bytes of the one source file being worked on, read by 1-based byte
// positions.
#pragma once

#include "text/unicode.hpp"

#include <cstddef>
#include <string>

namespace oddsconv {

class SourceImage {
public:
    SourceImage() = default;
    explicit SourceImage(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    // The bytes from the 1-based position on, as many as the length, decoded
    // from CP932; fewer at the end of the file, empty text beyond it.
    Text takeField(std::size_t position, std::size_t length) const;

    // All bytes from the 1-based position to the end, decoded.
    Text takeField(std::size_t position) const;

private:
    std::string bytes_;
};

} // namespace oddsconv
