#include "engine/guideline_reader.hpp"

#include "engine/fixed_text.hpp"
#include "engine/number_text.hpp"
#include "engine/race_file_name.hpp"

namespace oddsconv {
namespace {

// Byte positions of one guideline layout.
struct GuidelinePositions {
    std::size_t date;
    std::size_t dateLength;
    std::size_t venueCode;
    std::size_t round;
    std::size_t day;
    std::size_t kind;
    std::size_t races;
};

constexpr GuidelinePositions kSpat4Positions{39, 6, 154, 157, 159, 161, 163};
constexpr GuidelinePositions kDnetPositions{39, 8, 157, 160, 162, 164, 166};

} // namespace

Text raceCode(std::int64_t value) {
    if (value == 0)
        return U"00";
    if ((value & 16) == 0)
        return U"07";
    if ((value & 64) != 0)
        return U"31";
    return U"15";
}

SourceLayout guidelineLayout(const SourceImage& image) {
    return image.size() == kSpat4GuidelineLength ? SourceLayout::Spat4 : SourceLayout::Dnet;
}

std::expected<MeetingRecord, GuidelineRefusal>
readGuideline(const SourceImage& image, ConvertMode mode, const VenueTable& venues) {
    auto refuse = [](GuidelineRefusalKind kind, Text message) {
        return std::unexpected(GuidelineRefusal{kind, std::move(message)});
    };

    if (image.takeField(1, 2) != U"22")
        return refuse(GuidelineRefusalKind::BadIdentifier, U"投票要項識別子エラー");

    // Only the two services have a guideline length; under any other mode
    // every file is refused, with no service name before the message.
    Text service;
    std::size_t expected = 0;
    if (mode == ConvertMode::Spat4) {
        service = U"SPAT4";
        expected = kSpat4GuidelineLength;
    } else if (mode == ConvertMode::Dnet) {
        service = U"D-net";
        expected = kDnetGuidelineLength;
    }
    if (expected == 0 || image.size() != expected)
        return refuse(GuidelineRefusalKind::WrongService, service + U"の投票要項ではありません。");

    const SourceLayout layout = guidelineLayout(image);
    const GuidelinePositions& at = layout == SourceLayout::Spat4 ? kSpat4Positions : kDnetPositions;

    MeetingRecord meeting;
    meeting.slotDigit = U"0";
    meeting.venueCode = fixedWidth(image.takeField(at.venueCode, 2), 2);
    meeting.venueLabel = venueAbbrev(venues, image.takeField(at.venueCode, 2));
    meeting.meetDate = (layout == SourceLayout::Spat4 ? Text(U"20") : Text()) +
                       image.takeField(at.date, at.dateLength);
    meeting.meetDate = fixedWidth(meeting.meetDate, 8);
    meeting.meetRound = fixedWidth(image.takeField(at.round, 2), 2);
    meeting.meetDay = fixedWidth(image.takeField(at.day, 2), 2);
    meeting.meetKind = fixedWidth(image.takeField(at.kind, 1), 1);
    meeting.raceBets = U"1";
    for (std::size_t r = 0; r < 12; ++r)
        meeting.raceBets += raceCode(readNumber(image.takeField(at.races + 4 * r, 4)));

    // The meet kind goes into every race file name: only a letter or a digit
    // keeps those names plain files inside the destination folder.
    if (!isSafeNameCharacter(meeting.meetKind[0]))
        return refuse(GuidelineRefusalKind::BadMeetKind, U"投票要項の開催区分が不正です。");
    return meeting;
}

} // namespace oddsconv
