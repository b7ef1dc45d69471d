/*
 * Cuts odds fields out of the source bytes and gives whole-number odds a decimal point. One shared
 * test on the second-to-last character decides whether a field is already in its final form.
 */
#include "engine/normalize_odds.hpp"
#include "text/code_page.hpp"

#include <algorithm>

namespace oddsconv {

namespace {

bool keepsAsWritten(const OddsText& field) {
    if (field.size() < 2)
        return true;
    const char32_t c = field[field.size() - 2];
    return c == U'.' || c == U' ';
}

} // namespace

Text OddsText::fixed(std::size_t width) const {
    Text out(view().substr(0, width));
    out.resize(width, U' ');
    return out;
}

OddsText takeOddsField(const SourceImage& image, std::size_t position, std::size_t length) {
    const std::string& bytes = image.bytes();
    // Checked first because position - 1 would wrap at 0 and substr throws when it starts past the
    // end.
    if (position < 1 || position > bytes.size())
        return {};
    const std::string_view field =
        std::string_view(bytes).substr(position - 1, std::min(length, OddsText::kCapacity));
    OddsText out;
    for (char b : field) {
        // Bytes below 0x80 are their own characters in CP932; anything else
        // goes through the full decoder.
        if (static_cast<unsigned char>(b) >= 0x80)
            return OddsText(decodeCp932(field));
        out.push_back(static_cast<char32_t>(b));
    }
    return out;
}

OddsText normalizeOdds(const OddsText& field) {
    if (keepsAsWritten(field))
        return field;
    // Two characters go and two come: "01234" becomes "234.0".
    OddsText out(field.view().substr(2));
    out.push_back(U'.');
    out.push_back(U'0');
    return out;
}

OddsText normalizeWideOdds(const OddsText& field) {
    OddsText shaped = field;
    if (!keepsAsWritten(field)) {
        shaped = OddsText(field.view().substr(1));
        shaped.push_back(U'.');
        shaped.push_back(U'0');
    }
    OddsText out;
    // Leading blanks fill the six places: "012.3" becomes " 012.3", while "01234", reshaped to
    // "1234.0", needs none.
    for (std::size_t i = shaped.size(); i < OddsText::kCapacity; ++i)
        out.push_back(U' ');
    for (char32_t c : shaped.view())
        out.push_back(c);
    return out;
}

} // namespace oddsconv
