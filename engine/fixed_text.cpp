#include "engine/fixed_text.hpp"

#include <algorithm>

namespace oddsconv {

Text fixedWidth(TextView text, std::size_t width) {
    Text out;
    appendFixedWidth(out, text, width);
    return out;
}

void appendFixedWidth(Text& out, TextView text, std::size_t width) {
    const std::size_t kept = std::min(text.size(), width);
    out.append(text.substr(0, kept));
    out.append(width - kept, U' ');
}

} // namespace oddsconv
