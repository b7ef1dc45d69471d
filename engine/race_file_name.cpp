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
    for (char32_t c : key) {
        if (!isSafeNameCharacter(c))
            return std::nullopt;
    }
    return destFolder / toPath(Text(kind) + U"-" + key + upperHex(raceNumber) + U".JRA");
}

} // namespace oddsconv
