// ConvertMode: which pane the main window shows, and which service's files a
// run expects. Saved as the number of its value; a number outside 1 to 3 from
// a settings file is kept as it came and written back unchanged.
#pragma once

#include <cstdint>

namespace oddsconv {

enum class ConvertMode : std::int16_t {
    Spat4 = 1, // SPAT4 pane; SPAT4 files
    Dnet = 2,  // D-net pane; D-net files
    Notes = 3, // notes pane; every guideline file is refused
};

constexpr std::int16_t modeNumber(ConvertMode mode) {
    return static_cast<std::int16_t>(mode);
}

// Any 16-bit number, also one that names no pane.
constexpr ConvertMode modeOfNumber(std::int16_t number) {
    return static_cast<ConvertMode>(number);
}

} // namespace oddsconv
