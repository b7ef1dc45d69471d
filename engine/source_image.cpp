/*
 * Cuts fields out of a file's bytes and decodes them.
 */
#include "engine/source_image.hpp"
#include "text/code_page.hpp"

namespace oddsconv {

Text SourceImage::takeField(std::size_t position, std::size_t length) const {
    // Without this, position 0 would wrap round and substr would throw.
    if (position < 1 || position > bytes_.size())
        return {};
    return decodeCp932(std::string_view(bytes_).substr(position - 1, length));
}

Text SourceImage::takeField(std::size_t position) const {
    return takeField(position, std::string::npos);
}

} // namespace oddsconv
