/*
 * Makes one fixed-width field by running appendFixedWidth on an empty text.
 */
#include "engine/fixed_text.hpp"

#include <algorithm>

namespace oddsconv {

Text fixedWidth(TextView text, std::size_t width) {
    Text out;
    appendFixedWidth(out, text, width);
    return out;
}

} // namespace oddsconv
