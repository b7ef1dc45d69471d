// ConvertUO with a JO companion: the input's first two bytes give the length
// of the UO part, the rest is the JO file.
#include "engine/uo_converter.hpp"
#include "fuzz_support.hpp"

#include <fstream>

using namespace oddsconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t split =
        std::min<std::size_t>(size - 2, static_cast<std::size_t>(data[0] << 8 | data[1]));
    const std::string all = fuzz::input(data + 2, size - 2);
    const fuzz::OddsRun run(all.substr(0, split), 55, "uojo");
    {
        std::ofstream jo(run.source / "JO0101.pat", std::ios::binary | std::ios::trunc);
        jo << all.substr(split);
    }
    (void)convertUO(run.context(SourceLayout::Spat4), U"UO0101.pat");
    return 0;
}
