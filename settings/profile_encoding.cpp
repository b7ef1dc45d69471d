/*
 * Tells a file's encoding from its first bytes, converts UTF-16 bytes to code units and back, and
 * checks and encodes text for CP932. The UTF-16 converters know nothing of marks: a caller cuts
 * off markSize bytes first and puts them back itself.
 */
#include "settings/profile_encoding.hpp"
#include "text/code_page.hpp"

namespace oddsconv {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr char32_t kYen = U'\u00A5';

} // namespace

ProfileForm profileFormOf(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeMark))
        return {ProfileEncoding::Utf16Le, kUtf16LeMark.size()};
    if (bytes.starts_with(kUtf16BeMark))
        return {ProfileEncoding::Utf16Be, kUtf16BeMark.size()};
    if (bytes.starts_with(kUtf8Mark))
        return {ProfileEncoding::Cp932, kUtf8Mark.size()};
    return {};
}

std::u16string utf16Units(std::string_view bytes, ProfileEncoding encoding) {
    const bool big = encoding == ProfileEncoding::Utf16Be;
    // Rounded up, so 3 bytes give 2 units and the odd last byte is not lost.
    std::u16string units((bytes.size() + 1) / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Through unsigned char, since a byte from 0x80 up could otherwise turn negative and spoil
        // the other half of the unit.
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second =
            static_cast<unsigned char>(2 * i + 1 < bytes.size() ? bytes[2 * i + 1] : '\0');
        // The bytes 42 30 give 0x3042 in little-endian, 0x4230 in big-endian.
        units[i] = static_cast<char16_t>(big ? first << 8 | second : second << 8 | first);
    }
    return units;
}

std::string utf16Bytes(std::u16string_view units, ProfileEncoding encoding) {
    const bool big = encoding == ProfileEncoding::Utf16Be;
    std::string bytes(units.size() * 2, '\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto high = static_cast<char>(units[i] >> 8);
        const auto low = static_cast<char>(units[i] & 0xFF);
        bytes[2 * i] = big ? high : low;
        bytes[2 * i + 1] = big ? low : high;
    }
    return bytes;
}

bool fitsProfileCp932(TextView text) {
    for (const char32_t& c : text) {
        // The yen sign passes here only because encodeProfileCp932 replaces it; the two must
        // agree.
        if (c != kYen && !isCp932Encodable(TextView(&c, 1)))
            return false;
    }
    return true;
}

std::string encodeProfileCp932(TextView text) {
    if (text.find(kYen) == TextView::npos)
        return encodeCp932(text);
    Text fitted(text);
    for (char32_t& c : fitted) {
        if (c == kYen)
            c = U'\\';
    }
    return encodeCp932(fitted);
}

} // namespace oddsconv
