// Fixed-width text fields and records laid out as tables of fields.
#pragma once

#include "settings/code_page.hpp"

#include <cstddef>
#include <span>
#include <string_view>

namespace oddsconv {

// Exactly `width` characters: cut, or padded on the right with blanks.
Text fixedWidth(TextView text, std::size_t width);

// Appends the text to `out` made exactly `width` characters, as fixedWidth.
void appendFixedWidth(Text& out, TextView text, std::size_t width);

// `count` copies of one character.
inline Text repeated(char32_t c, std::size_t count) {
    return Text(count, c);
}

// Width of a field taken as it comes (venue labels, names measured in bytes).
inline constexpr std::size_t kAsIs = 0;

// One field of a record layout: its name (for a reader holding the code
// against a layout table), its width in characters or kAsIs, and where its
// text comes from.
template <typename Source> struct LayoutField {
    std::string_view name;
    std::size_t width;
    Text (*value)(const Source&);
};

// Appends a record to `out`: every field in order, each made exactly its
// width (cut, or padded with blanks) as it is appended.
template <typename Source>
void appendRecord(Text& out, std::span<const LayoutField<Source>> layout, const Source& source) {
    for (const LayoutField<Source>& field : layout) {
        const Text value = field.value(source);
        if (field.width == kAsIs)
            out += value;
        else
            appendFixedWidth(out, value, field.width);
    }
}

// Assembles a record: every field in order, each made exactly its width.
template <typename Source>
Text assembleRecord(std::span<const LayoutField<Source>> layout, const Source& source) {
    Text record;
    appendRecord(record, layout, source);
    return record;
}

} // namespace oddsconv
