/*
 * Writes a commit record as text lines and reads it back: a fixed first line, the owner, one line
 * per step and a closing line. Names are escaped so that blanks and line feeds can separate the
 * fields and lines. The reader gives the steps only when it gets through to the closing line, but
 * keeps an owner it could read even from a record cut short. Writer and reader must change
 * together, since the order and number of the fields are their only agreement.
 */
#include "engine/commit_record.hpp"

#include <charconv>

namespace oddsconv {
namespace {

constexpr std::string_view kFirstLine = "oddsconv-commit 1";
constexpr std::string_view kLastLine = "end";

std::string escaped(TextView name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : toUtf8(name)) {
        const auto byte = static_cast<unsigned char>(c);
        // Covers the blank and the line feed, which separate fields and lines, and "%" itself, so
        // that "a b%" becomes "a%20b%25" and reads back unchanged. The cast to unsigned matters:
        // as a negative char, a UTF-8 byte from 0x80 up would pass for one below 0x21.
        if (byte < 0x21 || byte == '%') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<Text> unescaped(std::string_view field) {
    std::string bytes;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            bytes += field[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must lie inside the field: in "a%4" the "%" is at 1 and 1 + 2 reaches the
        // size 3, so it is refused.
        if (i + 2 >= field.size())
            return std::nullopt;
        const auto [end, error] =
            std::from_chars(field.data() + i + 1, field.data() + i + 3, value, 16);
        // The end is checked too, because from_chars takes "4G" as 4 and stops early without an
        // error.
        if (error != std::errc() || end != field.data() + i + 3)
            return std::nullopt;
        bytes += static_cast<char>(value);
        i += 2;
    }
    return fromUtf8(bytes);
}

// The fields are views into the line, so the record's bytes must outlive them. Two blanks in a row
// give an empty field; a blank at the end gives none.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        fields.push_back(line.substr(0, blank));
        if (blank == std::string_view::npos)
            break;
        line.remove_prefix(blank + 1);
    }
    return fields;
}

std::optional<std::uint64_t> number(std::string_view field) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Refuses an empty field, a value over 64 bits and anything after the digits, such as "12x".
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

std::optional<CommitStep> stepOf(const std::vector<std::string_view>& fields) {
    if (fields.empty() || fields[0].size() != 1)
        return std::nullopt;
    std::vector<Text> names;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        auto name = unescaped(fields[i]);
        if (!name || name->empty())
            return std::nullopt;
        names.push_back(std::move(*name));
    }
    switch (fields[0][0]) {
    // The number of names must fit the letter exactly, so a line that lost a name is not taken for
    // a step.
    case 'R':
        if (names.size() == 3)
            return CommitStep{CommitStep::Kind::Replace, names[0], names[1], names[2]};
        break;
    case 'N':
        if (names.size() == 2)
            return CommitStep{CommitStep::Kind::Create, names[0], names[1], {}};
        break;
    case 'X':
        // The second name on an X line is the aside name, so temporary stays empty between the
        // two.
        if (names.size() == 2)
            return CommitStep{CommitStep::Kind::Remove, names[0], {}, names[1]};
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

std::string commitRecordBytes(const CommitRecord& record) {
    std::string out(kFirstLine);
    out += "\nowner " + std::to_string(record.owner.id) + " " +
           std::to_string(record.owner.started) + "\n";
    for (const CommitStep& step : record.steps) {
        // The names go out in the order in which stepOf takes them back.
        switch (step.kind) {
        case CommitStep::Kind::Replace:
            out += "R " + escaped(step.target) + " " + escaped(step.temporary) + " " +
                   escaped(step.aside);
            break;
        case CommitStep::Kind::Create:
            out += "N " + escaped(step.target) + " " + escaped(step.temporary);
            break;
        case CommitStep::Kind::Remove:
            out += "X " + escaped(step.target) + " " + escaped(step.aside);
            break;
        }
        out += '\n';
    }
    // Comes last, as the mark by which the reader knows that no step is lacking.
    out += kLastLine;
    out += '\n';
    return out;
}

std::optional<CommitRecord> parseCommitRecord(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back(bytes); // a last line without its end: cut short
            bytes = {};
            break;
        }
        lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    if (lines.empty() || lines[0] != kFirstLine)
        return std::nullopt;
    CommitRecord record;
    // A new record counts as whole by default. Cleared here, so that each early return below
    // reports one cut short.
    record.whole = false;
    if (lines.size() < 2)
        return record;
    const auto owner = fieldsOf(lines[1]);
    if (owner.size() != 3 || owner[0] != "owner")
        return record;
    const auto id = number(owner[1]);
    const auto started = number(owner[2]);
    if (!id || !started)
        return record;
    record.owner = {*id, *started};
    for (std::size_t i = 2; i < lines.size(); ++i) {
        // The closing line counts only as the last one. With more lines after it, it goes to
        // stepOf, which refuses its three-letter first field, and the record is not whole.
        if (lines[i] == kLastLine && i + 1 == lines.size()) {
            record.whole = true;
            break;
        }
        auto step = stepOf(fieldsOf(lines[i]));
        if (!step)
            break; // cut short or garbled: not whole
        record.steps.push_back(std::move(*step));
    }
    // Steps read before the break are dropped, so that nobody acts on part of a list.
    if (!record.whole)
        record.steps.clear();
    return record;
}

} // namespace oddsconv
