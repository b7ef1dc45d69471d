// Fixtures of the odds-converter tests: source files written byte by byte at
// the positions of their layouts, a run context over temporary folders, and
// the expected 142-byte record head built field by field.
#pragma once

#include "engine/file_service.hpp"
#include "engine/meeting_table.hpp"
#include "engine/odds_context.hpp"
#include "engine/source_image.hpp"
#include "settings/venue_registry.hpp"
#include "test_support.hpp"
#include "text/code_page.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace oddsconv::test {

// Text in CP932 bytes.
inline std::string sj(TextView text) {
    return encodeCp932(text);
}

// A field of a fixed number of bytes: the value padded on the right with
// blanks. A value longer than the width is a fault of the test itself.
inline std::string field(std::size_t width, const std::string& value) {
    EXPECT_LE(value.size(), width) << "test field too wide: " << value;
    std::string out = value.substr(0, width);
    out.resize(width, ' ');
    return out;
}

inline std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

// "n" below 10 as a blank and the digit, else in decimal.
inline std::string two(int n) {
    return n < 10 ? " " + std::to_string(n) : std::to_string(n);
}

// A run context: a chosen meeting or more, the built-in venues, a source image
// and two temporary folders.
struct OddsFixture {
    TempFolder sourceFolder;
    TempFolder destFolder;
    std::filesystem::path sourcePath = sourceFolder.path();
    std::filesystem::path destPath = destFolder.path();
    MeetingTable meetings;
    VenueTable venues = builtInVenues();
    SourceLayout layout = SourceLayout::Spat4;
    SourceImage image;

    // Appends a meeting with the given venue and slot digit ("0": not chosen).
    void addMeeting(const std::string& venue, const std::string& slot, const std::string& kind,
                    const std::string& date = "20261220", const std::string& day = "05") {
        MeetingRecord m;
        m.venueCode = fromUtf8(venue);
        m.venueLabel = venueAbbrev(venues, m.venueCode);
        m.slotDigit = fromUtf8(slot);
        m.meetDate = fromUtf8(date);
        m.meetRound = U"03";
        m.meetDay = fromUtf8(day);
        m.meetKind = fromUtf8(kind);
        m.raceBets = U"1" + Text(24, U'0');
        meetings.append(m);
    }

    void load(const std::string& bytes) { image = SourceImage(bytes); }

    OddsContext context() const {
        return OddsContext{image, layout, meetings, venues, sourcePath, destPath};
    }

    // Names of the files in the destination, sorted.
    std::vector<std::string> outputNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(destPath))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The one line of an output file without its CR LF, or nothing when the
    // file is missing or does not end with CR LF.
    std::optional<std::string> record(const std::string& name) const {
        const std::filesystem::path path = destPath / name;
        if (!std::filesystem::exists(path))
            return std::nullopt;
        std::string bytes = readBytes(path);
        if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n")
            return std::nullopt;
        bytes.resize(bytes.size() - 2);
        return bytes;
    }
};

// The fields of a race header as the expected record shows them.
struct ExpectedHead {
    std::string date = "20261220";
    std::string label = sj(U"名古");
    std::string day = "05";
    std::string kind = "1";
    std::string raceNo = "07";
    std::string postTime = "15:30";
    std::string raceName = field(56, ""); // 56 bytes
    int runnerCount = 0;

    // Bytes 1 to 142 of a ZO or UO record.
    std::string bytes() const {
        return field(8, date) + blanks(20) + label + "9999" + field(2, day) + "0" + kind +
               field(2, raceNo) + "0" + field(5, postTime) + raceName + blanks(36) +
               two(runnerCount);
    }
};

// The header part shared by the ZO and UO source files (SPAT4 positions; the
// D-net header lies 4 bytes further on). The runner count is put by the caller.
inline void putRaceHeader(ByteImage& image, bool dnet, const std::string& venue,
                          const std::string& raceNo, const std::string& postTime,
                          const std::string& raceName, const std::string& raceName2 = "") {
    const std::size_t s = dnet ? 4 : 0;
    image.put(55 + s, venue).put(62 + s, raceNo).put(64 + s, postTime).put(69 + s, raceName);
    if (dnet && !raceName2.empty())
        image.put(113, raceName2);
}

} // namespace oddsconv::test
