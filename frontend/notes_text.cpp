/*
 * Builds the notes as one string: the fixed lines, an empty line, a heading and then the venues
 * read from the table passed in, so a changed table shows only after the text is built again.
 */
#include "frontend/notes_text.hpp"

#include <array>

namespace oddsconv {

namespace {

constexpr std::array<TextView, 10> kNotesLines = {
    U"【説明】",
    U"・変換元にはSPAT4またはD-netがｲﾝｽﾄｰﾙされているﾌｫﾙﾀﾞを指定します。",
    U"・変換先にはVelkora用ｵｯｽﾞを格納するﾌｫﾙﾀﾞを指定します。",
    U"　尚、変換先ﾌｫﾙﾀﾞが存在しない場合は自動作成します。",
    U"",
    U"【留意事項】",
    U"・変換先ﾌｫﾙﾀﾞに既にPATﾌｧｲﾙが存在する場合は全てのPATﾌｧｲﾙを削除します。",
    U"・ｵｯｽﾞ変換には投票要項が必須です。",
    U"・同時に変換できるのは３場までです。",
    U"・VelkoraはVer 1.10以降で公営ｵｯｽﾞに対応しています。",
};

constexpr TextView kCrLf = U"\r\n";
constexpr int kVenuesPerLine = 6;

} // namespace

Text venueList(const VenueTable& venues) {
    Text list;
    for (int r = 0; r < venues.venueCount(); ++r) {
        list += U"「";
        list += venues.row(r).name;
        list += U"」";
        // r counts from 0, so r = 5 ends the first line; exactly six venues therefore leave a CR
        // LF at the end of the list.
        if ((r + 1) % kVenuesPerLine == 0)
            list += kCrLf;
    }
    return list;
}

Text notesText(const VenueTable& venues) {
    Text text;
    for (std::size_t i = 0; i < kNotesLines.size(); ++i) {
        if (i > 0)
            text += kCrLf;
        text += kNotesLines[i];
    }
    // The loop puts no CR LF after its last line: the first one here ends that line, the second
    // makes the empty one.
    text += kCrLf;
    text += kCrLf;
    text += U"【登録開催地】";
    text += kCrLf;
    text += venueList(venues);
    return text;
}

} // namespace oddsconv
