// Betting-guideline files (UY-*.pat): one race meeting each.
#pragma once

#include "engine/meeting_table.hpp"
#include "engine/odds_context.hpp"
#include "engine/source_image.hpp"
#include "engine/user_interface.hpp"
#include "settings/venue_registry.hpp"

#include <cstdint>

namespace oddsconv {

inline constexpr std::size_t kSpat4GuidelineLength = 1038;
inline constexpr std::size_t kDnetGuidelineLength = 1041;

// Statuses of readGuideline.
inline constexpr std::int16_t kGuidelineAccepted = 0;
inline constexpr std::int16_t kGuidelineBadIdentifier = -1;
inline constexpr std::int16_t kGuidelineWrongService = -2;
inline constexpr std::int16_t kGuidelineBadMeetKind = -3;
inline constexpr std::int16_t kGuidelineTableFull = -4;

// Everything readGuideline works on.
struct GuidelineContext {
    const SourceImage& image;
    std::int16_t convertMode;
    const VenueTable& venues;
    MeetingTable& meetings;
    SourceLayout& layout; // set on success only
    UserInterface& ui;
};

// Checks the guideline file in the image and appends its meeting. On a refusal
// shows the message itself (error icon) and changes nothing.
std::int16_t readGuideline(const GuidelineContext& context);

// The two-digit code of a race from the value of its race field.
Text raceCode(std::int64_t value);

} // namespace oddsconv
