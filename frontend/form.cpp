/*
 * Finds the controls of a window description by role and reads access keys from captions.
 */
#include "frontend/form.hpp"

#include <algorithm>
#include <cstdlib>

namespace oddsconv {

const ControlForm& WindowForm::control(ControlRole role) const {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [role](const ControlForm& c) { return c.role == role; });
    if (found == controls.end())
        std::abort(); // a role of another window: a fault in the front end
    return *found;
}

bool WindowForm::holds(ControlRole role) const {
    return std::any_of(controls.begin(), controls.end(),
                       [role](const ControlForm& c) { return c.role == role; });
}

std::optional<char32_t> accessKeyOf(TextView caption) {
    // Only the first "&" counts: "Open(&O)" gives "O", and a caption that ends in its first "&"
    // gives nothing.
    const std::size_t at = caption.find(U'&');
    if (at == TextView::npos || at + 1 >= caption.size())
        return std::nullopt;
    return caption[at + 1];
}

} // namespace oddsconv
