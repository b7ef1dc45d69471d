// Fixed-width text fields and records laid out as tables of fields.
#pragma once

#include "text/unicode.hpp"

#include <cstddef>
#include <span>
#include <string_view>
#include <variant>

namespace oddsconv {

// Exactly `width` characters: cut, or padded on the right with blanks.
Text fixedWidth(TextView text, std::size_t width);

// Appends the text to `out` made exactly `width` characters, as fixedWidth.
// Inline: a record appends hundreds of fields.
inline void appendFixedWidth(Text& out, TextView text, std::size_t width) {
    if (text.size() >= width) {
        out.append(text.data(), width);
        return;
    }
    out.append(text);
    out.append(width - text.size(), U' ');
}

// `count` copies of one character.
inline Text repeated(char32_t c, std::size_t count) {
    return Text(count, c);
}

// Width of a field taken as it comes (venue labels, names measured in bytes).
inline constexpr std::size_t kAsIs = 0;

// The text of one field as a layout gives it: a view of text that outlives
// the appending of the field (a literal, a member of the record's source),
// or text made for the field. Views keep the many short fields of a record
// (odds, literals) free of copies.
class FieldText {
public:
    FieldText(const char32_t* literal) : value_(TextView(literal)) {}
    FieldText(TextView view) : value_(view) {}
    FieldText(const Text& member) : value_(TextView(member)) {}
    FieldText(Text&& made) : value_(std::move(made)) {}

    TextView view() const {
        if (const auto* made = std::get_if<Text>(&value_))
            return *made;
        return std::get<TextView>(value_);
    }

private:
    std::variant<TextView, Text> value_;
};

// One field of a record layout: its name (for a reader holding the code
// against a layout table), its width in characters or kAsIs, and where its
// text comes from.
template <typename Source> struct LayoutField {
    std::string_view name;
    std::size_t width;
    FieldText (*value)(const Source&);
};

// Appends a record to `out`: every field in order, each made exactly its
// width (cut, or padded with blanks) as it is appended.
template <typename Source>
void appendRecord(Text& out, std::span<const LayoutField<Source>> layout, const Source& source) {
    for (const LayoutField<Source>& field : layout) {
        const FieldText value = field.value(source);
        if (field.width == kAsIs)
            out += value.view();
        else
            appendFixedWidth(out, value.view(), field.width);
    }
}

// Assembles a record: every field in order, each made exactly its width.
template <typename Source>
Text assembleRecord(std::span<const LayoutField<Source>> layout, const Source& source) {
    Text record;
    record.reserve(1024); // every record but a UO one of many runners fits
    appendRecord(record, layout, source);
    return record;
}

} // namespace oddsconv
