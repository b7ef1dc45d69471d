// ReadGuideline over any file, in both service modes and one that refuses all.
#include "engine/guideline_reader.hpp"
#include "fuzz_support.hpp"

using namespace oddsconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SourceImage image(fuzz::input(data, size));
    const VenueTable venues = builtInVenues();
    fuzz::QuietInterface ui;
    for (const std::int16_t mode : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}}) {
        MeetingTable meetings;
        SourceLayout layout = SourceLayout::Spat4;
        const std::int16_t status =
            readGuideline(GuidelineContext{image, mode, venues, meetings, layout, ui});
        if (status == 0 &&
            (meetings.meetingCount() != 1 || meetings.entry(1).raceBets.size() != 25))
            __builtin_trap();
    }
    return 0;
}
