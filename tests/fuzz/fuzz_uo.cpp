// ConvertUO over any file without a JO companion, under both layouts.
#include "engine/uo_converter.hpp"
#include "fuzz_support.hpp"

using namespace oddsconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::OddsRun spat4(fuzz::input(data, size), 55, "uo");
    (void)convertUO(spat4.context(SourceLayout::Spat4), U"UO0101.pat");
    const fuzz::OddsRun dnet(fuzz::input(data, size), 59, "uo");
    (void)convertUO(dnet.context(SourceLayout::Dnet), U"UO0101.pat");
    return 0;
}
