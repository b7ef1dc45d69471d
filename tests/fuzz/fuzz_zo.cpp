// ConvertZO over any file, under both layouts.
#include "engine/zo_converter.hpp"
#include "fuzz_support.hpp"

using namespace oddsconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The venue code is taken from 55 for Spat4 and from 59 for Dnet, so one run cannot serve both
    // layouts.
    const fuzz::OddsRun spat4(fuzz::input(data, size), 55, "zo");
    (void)convertZO(spat4.context(SourceLayout::Spat4));
    const fuzz::OddsRun dnet(fuzz::input(data, size), 59, "zo");
    (void)convertZO(dnet.context(SourceLayout::Dnet));
    return 0;
}
