/*
 * Checks how a venue code is turned into a short label, how a meeting is found by its venue code,
 * and what a reset leaves in the table. Entries count from 1, so findMeeting uses 0 to say that
 * nothing was found.
 */
#include "engine/meeting_table.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

TEST(MeetingTable, VenueAbbrev) {
    VenueTable venues;
    venues.add({U"5", U"川崎"});
    venues.add({U"26", U"名古屋"});
    venues.add({U"30", U"門"});
    struct Case {
        Text code;
        Text label;
    };
    // Codes match by number, so "05" and " 5" both find the venue added as "5". Labels are cut to
    // two characters, and a code without a venue gets the general label.
    const Case cases[] = {
        {U"26", U"名古"}, {U"05", U"川崎"}, {U" 5", U"川崎"}, {U"30", U"門"},
        {U"99", U"公営"}, {U"  ", U"公営"}, {U"ab", U"公営"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(venueAbbrev(venues, c.code), c.label) << toUtf8(c.code);

    // A blank code reads as 0 and finds a venue registered under 0.
    venues.add({U"0", U"園田"});
    EXPECT_EQ(venueAbbrev(venues, U"  "), U"園田");
}

TEST(MeetingTable, FindMeetingNeedsASlotDigit) {
    struct Case {
        Text first;
        Text second;
        std::int16_t found;
    };
    // An entry with slot digit 0 is passed over; when both entries have a digit, the first one
    // wins.
    const Case cases[] = {{U"0", U"2", 2}, {U"0", U"0", 0}, {U"1", U"2", 1}};
    for (const Case& c : cases) {
        MeetingTable table;
        MeetingRecord m;
        m.venueCode = U"26";
        m.slotDigit = c.first;
        table.append(m);
        m.slotDigit = c.second;
        table.append(m);
        EXPECT_EQ(findMeeting(table, U"26"), c.found);
        EXPECT_EQ(findMeeting(table, U"27"), 0);
        EXPECT_EQ(findMeeting(table, U"2"), 0); // exact text, not a number
    }
}

TEST(MeetingTable, ResetBlanksTheFirstThreeCodes) {
    MeetingTable table;
    MeetingRecord m;
    m.venueCode = U"26";
    m.slotDigit = U"1";
    for (int i = 0; i < 4; ++i)
        table.append(m);
    table.reset();
    EXPECT_EQ(table.meetingCount(), 0);
    EXPECT_EQ(table.entry(1).venueCode, U"  ");
    EXPECT_EQ(table.entry(3).venueCode, U"  ");
    // The fourth entry keeps its code, yet the search below no longer finds it.
    EXPECT_EQ(table.entry(4).venueCode, U"26");
    EXPECT_EQ(findMeeting(table, U"26"), 0);
}

} // namespace
} // namespace oddsconv
