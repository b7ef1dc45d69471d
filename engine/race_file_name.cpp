/*
 * Builds the path of a race's output file from its meeting and race number. findRaceOutput() looks
 * the meeting up and leaves the naming to raceFilePath(); both return nothing when there is no
 * path to give.
 */
#include "engine/race_file_name.hpp"

#include "engine/file_service.hpp"
#include "engine/number_text.hpp"

namespace oddsconv {

bool isSafeNameCharacter(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

std::optional<std::filesystem::path> raceFilePath(const std::filesystem::path& destFolder,
                                                  TextView kind, const MeetingRecord& meeting,
                                                  std::int64_t raceNumber) {
    const Text key = meeting.slotDigit + meeting.meetKind;
    // A separator or a dot from these fields could lead out of destFolder. The race number needs
    // no check, as hexadecimal: 11 ends the name in B.JRA.
    for (char32_t c : key) {
        if (!isSafeNameCharacter(c))
            return std::nullopt;
    }
    return destFolder / toPath(Text(kind) + U"-" + key + upperHex(raceNumber) + U".JRA");
}

std::optional<RaceOutput> findRaceOutput(const MeetingTable& meetings,
                                         const std::filesystem::path& destFolder, TextView kind,
                                         TextView venueCode, TextView raceNo) {
    const std::int16_t m = findMeeting(meetings, venueCode);
    if (m == 0)
        return std::nullopt;
    const MeetingRecord& meeting = meetings.entry(m);
    auto path = raceFilePath(destFolder, kind, meeting, readNumber(raceNo));
    if (!path)
        return std::nullopt;
    // The meeting is a reference into the table, which must outlive the result.
    return RaceOutput{meeting, std::move(*path)};
}

} // namespace oddsconv
