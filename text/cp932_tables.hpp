// The CP932 tables compiled into the program: generated from glibc's CP932
// converter into text/cp932_tables.cpp (scripts/regen-tables), read by
// code_page.cpp. All of them are constant data; nothing is built at start-up.
//
// Every character of CP932 lies in the BMP. Only the characters that some
// code decodes to have a code, so every code decodes back to its character;
// where two codes decode to one character (the NEC and IBM duplicates), the
// character has the code glibc's encoder gives it. The few characters glibc
// encodes one way only, to the code of another character (U+00A5 to 0x5C),
// have none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace oddsconv::cp932 {

// No character for this code: U+FFFF is no character of CP932.
inline constexpr char16_t kNoCharacter = 0xFFFF;
// No code for this character: 0xFFFF is no code, trail bytes end at 0xFC.
inline constexpr std::uint16_t kNoCode = 0xFFFF;

// Trail bytes 0x40-0xFC, 0x7F (no trail byte) included to keep rows simple.
inline constexpr unsigned kFirstTrail = 0x40;
inline constexpr std::size_t kTrailCount = 0xFC - kFirstTrail + 1;
// Lead bytes 0x81-0x9F and 0xE0-0xFC.
inline constexpr std::size_t kLeadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);

// Row of a lead byte in kDoubleByte.
constexpr std::size_t leadRow(unsigned char lead) {
    return lead <= 0x9F ? std::size_t{lead} - 0x81 : std::size_t{lead} - 0xE0 + 0x1F;
}

// Character of each one-byte code; kNoCharacter for the lead bytes and the
// bytes that are no character.
extern const std::array<char16_t, 256> kSingleByte;

// Character of each double-byte code, at leadRow(lead) * kTrailCount +
// (trail - kFirstTrail); kNoCharacter for the codes that are no character.
extern const std::array<char16_t, kLeadCount * kTrailCount> kDoubleByte;

// Code of each BMP character c: kEncodePages[kEncodePage[c >> 8]][c & 0xFF].
// A code below 0x100 is one byte, any other lead << 8 | trail; kNoCode where
// CP932 has none. Page 0 is all kNoCode, for the BMP pages without a
// character. (An array, not a span: its address is known when linking, so the
// encoder's loop loads no pointer to it.)
extern const std::array<std::uint8_t, 256> kEncodePage;
extern const std::uint16_t kEncodePages[][256];

} // namespace oddsconv::cp932
