#include "engine/narrowing.hpp"

#include "engine/halfwidth_forms.hpp"

namespace oddsconv {

Text narrowName(TextView name) {
    Text out;
    out.reserve(name.size() * 2);
    for (char32_t c : name) {
        // A half-width form that CP932 cannot hold would be written as "?":
        // such a character keeps its full-width form.
        const TextView form = halfwidthForm(c);
        if (!form.empty() && isCp932Encodable(form))
            out += form;
        else
            out += c;
    }
    for (char32_t& c : out) {
        if (c == U'ｰ')
            c = U'-';
    }
    return out;
}

bool narrowingAvailable() {
    return true;
}

} // namespace oddsconv
