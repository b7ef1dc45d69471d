// ReadGuideline over any file, in both service modes and one that refuses all.
#include "engine/guideline_reader.hpp"
#include "fuzz_support.hpp"

using namespace oddsconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SourceImage image(fuzz::input(data, size));
    const VenueTable venues = builtInVenues();
    // Notes is the mode that must refuse every input, so a meeting returned under it traps below
    // even when its fields have the right sizes.
    for (const ConvertMode mode : {ConvertMode::Spat4, ConvertMode::Dnet, ConvertMode::Notes}) {
        const auto meeting = readGuideline(image, mode, venues);
        if (meeting && (meeting->raceBets.size() != 25 || meeting->venueCode.size() != 2 ||
                        meeting->meetDate.size() != 8 || mode == ConvertMode::Notes))
            __builtin_trap();
        // A refusal has to carry a message, whatever bytes caused it.
        if (!meeting && meeting.error().message.empty())
            __builtin_trap();
    }
    return 0;
}
