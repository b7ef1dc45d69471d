/*
 * Turns the texts of the settings file into typed settings and back. Folders are kept as read,
 * while the mode, interval and venue lists are checked and fall back to a default or to no choice,
 * so a damaged value never stops a load. Each key is stored by its own profileWrite call, so a
 * save that fails midway keeps the keys already written.
 */
#include "settings/settings.hpp"

#include "settings/profile_file.hpp"

#include <limits>
#include <string>
#include <vector>

namespace oddsconv {
namespace {

constexpr TextView kFolderSection = U"FOLDER";
constexpr TextView kOptionSection = U"OPTION";
constexpr ConvertMode kDefaultMode = ConvertMode::Notes;
constexpr TextView kSpatVenues = U"SpatVenues";
constexpr TextView kDnetVenues = U"DnetVenues";
// The meetings of one run: the meeting files A, B and C.
constexpr std::size_t kMostVenueCodes = 3;

constexpr bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

constexpr bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t';
}

} // namespace

// Works on the digits alone, without floating point: sign, whole part and fraction are split and
// checked, then the magnitude is built, rounded and given its sign. "-1.5" has magnitude 1, which
// is odd, so the half goes up to 2 and the result is -2.
ConvertMode parseProcess(TextView value) {
    while (!value.empty() && isBlank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && isBlank(value.back()))
        value.remove_suffix(1);

    bool negative = false;
    if (!value.empty() && (value.front() == U'+' || value.front() == U'-')) {
        negative = value.front() == U'-';
        value.remove_prefix(1);
    }
    const std::size_t point = value.find(U'.');
    const TextView whole = value.substr(0, point);
    const TextView fraction = point == TextView::npos ? TextView() : value.substr(point + 1);
    // One side of the point may be empty, so "2." and ".7" are numbers; "." or a lone sign is not.
    if (whole.empty() && fraction.empty())
        return kDefaultMode;
    // A second sign or point ends up in one of the parts and fails here: "1.2.3" has the fraction
    // "2.3".
    for (const TextView part : {whole, fraction})
        for (const char32_t c : part)
            if (!isDigit(c))
                return kDefaultMode;

    // The magnitude, stopping once it is beyond any 16-bit value.
    constexpr std::int32_t kLimit = 32768;
    std::int32_t magnitude = 0;
    for (const char32_t c : whole) {
        magnitude = magnitude * 10 + static_cast<std::int32_t>(c - U'0');
        // Tested after every digit, so the next multiplication starts from at most 32768 and
        // cannot overflow. 32768 itself must pass, as "-32768" is still in range.
        if (magnitude > kLimit)
            return kDefaultMode;
    }

    // Rounded on the digits themselves, so that "2.5" is an exact half.
    if (!fraction.empty()) {
        const char32_t first = fraction.front();
        const bool restNonZero = fraction.substr(1).find_first_not_of(U'0') != TextView::npos;
        // Above half goes up, and an exact half only from an odd number: "2.5" stays 2, "3.5"
        // becomes 4, "2.51" becomes 3.
        const bool up = first > U'5' || (first == U'5' && (restNonZero || magnitude % 2 == 1));
        if (up)
            ++magnitude;
    }

    const std::int32_t n = negative ? -magnitude : magnitude;
    // Has to follow the rounding: "32767.5" has become 32768 by now, which fits only with a minus
    // sign.
    if (n < std::numeric_limits<std::int16_t>::min() ||
        n > std::numeric_limits<std::int16_t>::max())
        return kDefaultMode;
    return modeOfNumber(static_cast<std::int16_t>(n));
}

LoadedSettings loadSettings(const std::filesystem::path& settingsPath) {
    LoadedSettings loaded{};
    // The four folders from one read of the file, each as profileRead gives it.
    const std::vector<TextView> keys{U"SpatPath", U"SpatConv", U"DnetPath", U"DnetConv"};
    // The order of the keys sets the indexes below, which in turn follow the member order of
    // FolderTexts. A failed read still gives one empty text per key.
    std::vector<Text> folders = profileReadKeys(kFolderSection, keys, settingsPath);
    loaded.folders = {std::move(folders[0]), std::move(folders[1]), std::move(folders[2]),
                      std::move(folders[3])};
    loaded.convertMode = parseProcess(profileRead(kOptionSection, U"Process", settingsPath));
    return loaded;
}

bool saveSettings(const std::filesystem::path& settingsPath, const FolderTexts& folders,
                  ConvertMode convertMode) {
    const std::string mode = std::to_string(modeNumber(convertMode));
    bool ok = true;
    // The call stands before "&& ok", so one failed write does not skip the ones after it.
    ok = profileWrite(kFolderSection, U"SpatPath", folders.spatPath, settingsPath) && ok;
    ok = profileWrite(kFolderSection, U"SpatConv", folders.spatConv, settingsPath) && ok;
    ok = profileWrite(kFolderSection, U"DnetPath", folders.dnetPath, settingsPath) && ok;
    ok = profileWrite(kFolderSection, U"DnetConv", folders.dnetConv, settingsPath) && ok;
    ok = profileWrite(kOptionSection, U"Process", Text(mode.begin(), mode.end()), settingsPath) &&
         ok;
    return ok;
}

// Each turn takes the text up to the next comma, and the turn that finds none is the last. Empty
// text or a trailing comma leaves an empty code, which rejects the whole list. "05" reads as 5,
// and repeated codes are kept.
std::optional<std::vector<int>> parseVenueCodes(TextView value) {
    std::vector<int> codes;
    for (;;) {
        const std::size_t comma = value.find(U',');
        TextView code = value.substr(0, comma);
        while (!code.empty() && isBlank(code.front()))
            code.remove_prefix(1);
        while (!code.empty() && isBlank(code.back()))
            code.remove_suffix(1);
        // The empty test must come first, as front() and back() need a character. With two
        // characters at most, these two tests cover the whole code. A fourth code is turned down
        // before it is added.
        if (code.empty() || code.size() > 2 || !isDigit(code.front()) || !isDigit(code.back()) ||
            codes.size() == kMostVenueCodes)
            return std::nullopt;
        int number = 0;
        for (const char32_t c : code)
            number = number * 10 + static_cast<int>(c - U'0');
        codes.push_back(number);
        if (comma == TextView::npos)
            return codes;
        value.remove_prefix(comma + 1);
    }
}

AutoRefreshSettings loadAutoRefresh(const std::filesystem::path& settingsPath) {
    AutoRefreshSettings loaded;
    const std::vector<TextView> keys{U"AutoConvert", U"AutoInterval", kSpatVenues, kDnetVenues};
    const std::vector<Text> values = profileReadKeys(kOptionSection, keys, settingsPath);
    loaded.enabled = values[0] == U"1";
    const TextView interval = values[1];
    // Five digits are enough for 86400 and keep the sum far from overflow. Whatever fails here or
    // in the range test leaves the default interval in place.
    if (!interval.empty() && interval.size() <= 5 &&
        interval.find_first_not_of(U"0123456789") == TextView::npos) {
        int seconds = 0;
        for (const char32_t c : interval)
            seconds = seconds * 10 + static_cast<int>(c - U'0');
        if (seconds >= 1 && seconds <= 86400)
            loaded.intervalSeconds = seconds;
    }
    loaded.spatVenues = parseVenueCodes(values[2]);
    loaded.dnetVenues = parseVenueCodes(values[3]);
    return loaded;
}

bool saveAutoConvert(const std::filesystem::path& settingsPath, bool enabled) {
    return profileWrite(kOptionSection, U"AutoConvert", enabled ? U"1" : U"0", settingsPath);
}

// Every code is checked before the single write, so a bad last code leaves the file untouched. The
// codes 5 and 26 become "5,26", which parseVenueCodes reads back as the same numbers.
bool saveAutoVenues(const std::filesystem::path& settingsPath, ConvertMode mode,
                    std::span<const int> venues) {
    if ((mode != ConvertMode::Spat4 && mode != ConvertMode::Dnet) || venues.empty() ||
        venues.size() > kMostVenueCodes)
        return false;
    Text value;
    for (const int code : venues) {
        if (code < 0 || code > 99)
            return false;
        if (!value.empty())
            value += U',';
        const std::string digits = std::to_string(code);
        value.append(digits.begin(), digits.end());
    }
    return profileWrite(kOptionSection, mode == ConvertMode::Spat4 ? kSpatVenues : kDnetVenues,
                        value, settingsPath);
}

} // namespace oddsconv
