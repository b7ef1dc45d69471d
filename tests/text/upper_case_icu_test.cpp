// The compiled-in upper-case table against ICU's u_toupper, for every code
// point.
#include "text/upper_case.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <cstdint>

namespace oddsconv {
namespace {

TEST(UpperCaseIcu, EveryCodePointAsIcu) {
    int changed = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const auto expected = static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
        ASSERT_EQ(upperCase(c), expected) << "U+" << std::hex << static_cast<std::uint32_t>(c);
        changed += expected != c;
    }
    EXPECT_GT(changed, 1000);
}

} // namespace
} // namespace oddsconv
