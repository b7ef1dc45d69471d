/*
 * Writes one fixed-layout record per chosen meeting, each to its own file named by a slot letter.
 * The place in the selection decides both the letter and the slot digit, and the digit is stored
 * back in the meeting table, where findMeeting later relies on it.
 */
#include "engine/meeting_files.hpp"

#include "engine/fixed_text.hpp"
#include "engine/number_text.hpp"
#include "engine/output_file.hpp"

#include <array>

namespace oddsconv {
namespace {

FieldText zeros(const MeetingRecord&) {
    return repeated(U'0', 50);
}

// The order of the rows is the byte order of the record. The fixed widths add up to 143; the label
// is taken at its own length, so two double-byte characters bring the record to 147.
constexpr std::array<LayoutField<MeetingRecord>, 11> kMeetingFileLayout{{
    {"meet_date", 8, [](const MeetingRecord& m) -> FieldText { return m.meetDate; }},
    {"zeros", 50, zeros},
    {"slot_digit", 1, [](const MeetingRecord& m) -> FieldText { return m.slotDigit; }},
    {"blank", 1, [](const MeetingRecord&) -> FieldText { return U" "; }},
    {"9999", 4, [](const MeetingRecord&) -> FieldText { return U"9999"; }},
    {"meet_day", 2, [](const MeetingRecord& m) -> FieldText { return m.meetDay; }},
    {"0", 1, [](const MeetingRecord&) -> FieldText { return U"0"; }},
    {"meet_kind", 1, [](const MeetingRecord& m) -> FieldText { return m.meetKind; }},
    {"race_bets", 25, [](const MeetingRecord& m) -> FieldText { return m.raceBets; }},
    {"venue_label", kAsIs, [](const MeetingRecord& m) -> FieldText { return m.venueLabel; }},
    {"zeros", 50, zeros},
}};

constexpr std::array<char32_t, 3> kSlotLetters{U'A', U'B', U'C'};

} // namespace

Text meetingFileRecord(const MeetingRecord& meeting) {
    return assembleRecord<MeetingRecord>(kMeetingFileLayout, meeting);
}

std::expected<void, FileError> writeMeetingFiles(MeetingTable& meetings,
                                                 std::span<const std::int16_t> selected,
                                                 const std::filesystem::path& destFolder,
                                                 const FileSystem& files) {
    // An empty selection writes nothing and succeeds.
    for (std::size_t i = 0; i < selected.size() && i < kSlotLetters.size(); ++i) {
        MeetingRecord& meeting = meetings.entry(selected[i]);
        // Must precede meetingFileRecord, which reads the digit. With {5, 2} selected, entry 5
        // gets "1" and UY-A.JRA, entry 2 gets "2" and UY-B.JRA.
        meeting.slotDigit = decimalText(static_cast<std::int64_t>(i + 1));
        const Text name = Text(U"UY-") + kSlotLetters[i] + U".JRA";
        if (auto written =
                writeRecordFile(files, destFolder / toUtf8(name), meetingFileRecord(meeting));
            !written)
            return written;
    }
    return {};
}

} // namespace oddsconv
