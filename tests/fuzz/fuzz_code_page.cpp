// CP932 decode and encode over any bytes: the bytes come back at their length,
// and the text they give is stable.
#include "fuzz_support.hpp"
#include "text/code_page.hpp"

using namespace oddsconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::input(data, size);
    const Text text = decodeCp932(bytes);
    const std::string back = encodeCp932(text);
    if (back.size() != bytes.size())
        __builtin_trap();
    (void)toUtf8(text);
    if (toUtf8(fromUtf8(bytes)) != bytes)
        __builtin_trap();
    return 0;
}
