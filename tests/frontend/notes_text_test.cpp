/*
 * Checks the notes text whole for the built-in venues, then its closing venue list for tables of 0
 * to 12 entries. Each numbered table goes to venueList alone and then to notesText, which must end
 * with that same list under its last heading.
 */
#include "frontend/notes_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace oddsconv {
namespace {

VenueTable venuesNamed(int count) {
    VenueTable table;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        table.add({fromUtf8(n), fromUtf8("場" + n)});
    }
    return table;
}

TEST(NotesText, BuiltInVenuesGiveTheWholeTextLineForLine) {
    const Text expected =
        Text(U"【説明】\r\n") +
        U"・変換元にはSPAT4またはD-netがｲﾝｽﾄｰﾙされているﾌｫﾙﾀﾞを指定します。\r\n" +
        U"・変換先にはVelkora用ｵｯｽﾞを格納するﾌｫﾙﾀﾞを指定します。\r\n" +
        U"\u3000尚、変換先ﾌｫﾙﾀﾞが存在しない場合は自動作成します。\r\n" + U"\r\n" +
        U"【留意事項】\r\n" +
        U"・変換先ﾌｫﾙﾀﾞに既にPATﾌｧｲﾙが存在する場合は全てのPATﾌｧｲﾙを削除します。\r\n" +
        U"・ｵｯｽﾞ変換には投票要項が必須です。\r\n" + U"・同時に変換できるのは３場までです。\r\n" +
        U"・VelkoraはVer 1.10以降で公営ｵｯｽﾞに対応しています。\r\n" + U"\r\n" +
        U"【登録開催地】\r\n" + U"「名古屋」「浦和」「船橋」「大井」「川崎」「笠松」\r\n";
    // The six built-in names fill one row exactly, so the text ends with the break after the
    // sixth.
    EXPECT_EQ(notesText(builtInVenues()), expected);
}

TEST(NotesText, VenueListBreaksAfterEverySixthName) {
    struct Case {
        int count;
        Text list;
    };
    // The break belongs to the sixth name, not to the seventh: 6 names already end in one, and 7
    // put 「場6」 on a second row without a break.
    const Case cases[] = {
        {0, U""},
        {1, U"「場0」"},
        {6, U"「場0」「場1」「場2」「場3」「場4」「場5」\r\n"},
        {7, U"「場0」「場1」「場2」「場3」「場4」「場5」\r\n「場6」"},
        {12, U"「場0」「場1」「場2」「場3」「場4」「場5」\r\n"
             U"「場6」「場7」「場8」「場9」「場10」「場11」\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(venueList(venuesNamed(c.count)), c.list);
        const Text notes = notesText(venuesNamed(c.count));
        EXPECT_TRUE(notes.ends_with(U"【登録開催地】\r\n" + c.list));
    }
}

} // namespace
} // namespace oddsconv
