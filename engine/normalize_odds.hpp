// Odds fields of the ZO, UO and JO files: a short text held without heap
// allocation, read from a source image, and the rules that turn a whole-number
// field into one with a decimal point.
#pragma once

#include "engine/source_image.hpp"
#include "text/unicode.hpp"

#include <array>
#include <cstddef>

namespace oddsconv {

// Up to six characters, the widest odds field of any layout. A longer text is
// cut to its first six characters.
class OddsText {
public:
    static constexpr std::size_t kCapacity = 6;

    constexpr OddsText() = default;
    constexpr explicit OddsText(TextView text) {
        for (char32_t c : text.substr(0, kCapacity))
            chars_[size_++] = c;
    }

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr char32_t operator[](std::size_t i) const { return chars_[i]; }
    constexpr TextView view() const { return TextView(chars_.data(), size_); }

    // Appends a character; ignored once the text is full.
    constexpr void push_back(char32_t c) {
        if (size_ < kCapacity)
            chars_[size_++] = c;
    }

    // Exactly `width` characters: cut, or padded on the right with blanks.
    Text fixed(std::size_t width) const;

    friend constexpr bool operator==(const OddsText& a, const OddsText& b) {
        return a.view() == b.view();
    }

private:
    std::array<char32_t, kCapacity> chars_{};
    std::size_t size_ = 0;
};

// The field at a 1-based position, as many bytes as the length (at most six),
// decoded like SourceImage::takeField: fewer at the end of the file, empty
// beyond it.
OddsText takeOddsField(const SourceImage& image, std::size_t position, std::size_t length);

// An odds field of n characters (n = 5 for ZO, 6 for UO quinella fields):
// unchanged when its second-to-last character is "." or a blank, otherwise
// its characters 3 to n followed by ".0", so the width stays n. A field of
// fewer than two characters has no second-to-last character and is returned
// unchanged.
OddsText normalizeOdds(const OddsText& field);

// A JO wide-odds field (normally five characters): when its second-to-last
// character is neither "." nor a blank, its first character is dropped and
// ".0" appended; the result is then right-aligned in six characters. A field
// of fewer than two characters is only right-aligned.
OddsText normalizeWideOdds(const OddsText& field);

} // namespace oddsconv
