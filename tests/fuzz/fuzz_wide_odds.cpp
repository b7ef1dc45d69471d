// The JO reader over any file: every entry stays exactly six characters.
#include "engine/wide_odds.hpp"
#include "fuzz_support.hpp"

using namespace oddsconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const WideOddsTable table = readWideOdds(SourceImage(fuzz::input(data, size)));
    for (int i = 1; i <= WideOddsTable::kRunners; ++i) {
        for (int j = 1; j <= WideOddsTable::kRunners; ++j) {
            if (table.low(i, j).size() != 6 || table.high(i, j).size() != 6)
                __builtin_trap();
        }
    }
    return 0;
}
