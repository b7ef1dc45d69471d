// The profile reader and writer over any file's bytes, in memory, CP932 and
// UTF-16 alike: reads never fail; a key that is written reads back as written
// (with "¥" as "\" in a CP932 file); writing it again changes nothing; and
// every other key reads as before, unless the write turned the file into
// UTF-16.
#include "fuzz_support.hpp"
#include "settings/profile_document.hpp"
#include "settings/profile_encoding.hpp"

#include <array>
#include <vector>

using namespace oddsconv;

namespace {

constexpr std::array<TextView, 5> kSections = {U"FOLDER", U"OPTION", U"開催情報", U"folder", U""};
constexpr std::array<TextView, 6> kKeys = {U"SpatPath", U"SpatConv", U"Process", U"26", U"0", U""};

struct Write {
    TextView section, key, value;
};
constexpr std::array<Write, 4> kWrites = {{
    {U"OPTION", U"Process", U"2"},
    {U"開催情報", U"26", U"名古屋"},
    {U"FOLDER", U"SpatPath", U"C:\\𠮷田\\😀"}, // no CP932: the file turns UTF-16
    {U"FOLDER", U"SpatConv", U" ¥ \"q\" "},
}};

std::vector<std::vector<Text>> readAll(std::string_view bytes) {
    std::vector<std::vector<Text>> values;
    for (const TextView section : kSections)
        values.push_back(readProfileKeys(bytes, section, kKeys));
    return values;
}

// ASCII letters without regard to case, as the profile names compare.
bool sameName(TextView a, TextView b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::input(data, size);
    const std::vector<std::vector<Text>> before = readAll(bytes);
    const ProfileEncoding encoding = profileFormOf(bytes).encoding;
    // Every key is checked after one of the writes, a different one for
    // inputs of different lengths.
    const Write& checked = kWrites[size % kWrites.size()];
    for (const Write& w : kWrites) {
        const auto after = writeProfileKey(bytes, w.section, w.key, w.value);
        if (!after)
            __builtin_trap(); // these keys are always stored
        const bool cp932 = profileFormOf(*after).encoding == ProfileEncoding::Cp932;
        Text expected(w.value);
        for (char32_t& c : expected) {
            if (cp932 && c == U'¥')
                c = U'\\';
        }
        if (readProfileKeys(*after, w.section, std::span(&w.key, 1)).front() != expected)
            __builtin_trap();
        if (writeProfileKey(*after, w.section, w.key, w.value) != after)
            __builtin_trap();
        if (&w != &checked || profileFormOf(*after).encoding != encoding)
            continue;
        const std::vector<std::vector<Text>> now = readAll(*after);
        for (std::size_t s = 0; s < kSections.size(); ++s) {
            for (std::size_t k = 0; k < kKeys.size(); ++k) {
                if (!(sameName(kSections[s], w.section) && sameName(kKeys[k], w.key)) &&
                    now[s][k] != before[s][k])
                    __builtin_trap();
            }
        }
    }
    return 0;
}
