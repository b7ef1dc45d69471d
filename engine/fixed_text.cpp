#include "engine/fixed_text.hpp"

namespace oddsconv {

Text fixedWidth(TextView text, std::size_t width) {
    Text out(text.substr(0, width));
    out.resize(width, U' ');
    return out;
}

} // namespace oddsconv
