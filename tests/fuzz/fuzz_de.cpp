// ConvertDE over any file, under both layouts.
#include "engine/de_converter.hpp"
#include "fuzz_support.hpp"

using namespace oddsconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (SourceLayout layout : {SourceLayout::Spat4, SourceLayout::Dnet}) {
        // Both layouts take the venue code from position 39; each gets a fresh run, so neither
        // sees the other's state.
        const fuzz::OddsRun run(fuzz::input(data, size), 39, "de");
        (void)convertDE(run.context(layout));
    }
    return 0;
}
