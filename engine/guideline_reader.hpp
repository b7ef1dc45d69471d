// Betting-guideline files (UY-*.pat): one race meeting each.
#pragma once

#include "engine/meeting_table.hpp"
#include "engine/odds_context.hpp"
#include "engine/source_image.hpp"
#include "settings/convert_mode.hpp"
#include "settings/venue_registry.hpp"

#include <cstdint>
#include <expected>

namespace oddsconv {

inline constexpr std::size_t kSpat4GuidelineLength = 1038;
inline constexpr std::size_t kDnetGuidelineLength = 1041;

// Why a guideline file is refused, in the order the checks run.
enum class GuidelineRefusalKind {
    BadIdentifier, // bytes 1-2 are not "22"
    WrongService,  // not the length the mode's service writes
    BadMeetKind,   // the meet kind is no ASCII letter or digit
};

struct GuidelineRefusal {
    GuidelineRefusalKind kind;
    Text message; // what the user is shown, with the error icon
};

// The meeting of the guideline file in the image, read with the layout its
// length gives (slot digit "0"), or why the file is refused. Reads nothing
// but its arguments and changes nothing.
std::expected<MeetingRecord, GuidelineRefusal>
readGuideline(const SourceImage& image, ConvertMode mode, const VenueTable& venues);

// The layout of an accepted guideline file, by its length.
SourceLayout guidelineLayout(const SourceImage& image);

// The two-digit code of a race from the value of its race field.
Text raceCode(std::int64_t value);

} // namespace oddsconv
