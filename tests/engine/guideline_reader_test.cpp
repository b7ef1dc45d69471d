#include "engine/guideline_reader.hpp"

#include "test_support.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

using test::Guideline;
using test::ScriptedInterface;

VenueTable nagoya() {
    VenueTable venues;
    venues.add({U"26", U"名古屋"});
    return venues;
}

struct Reader {
    VenueTable venues = nagoya();
    MeetingTable meetings;
    SourceLayout layout = SourceLayout::Spat4;
    ScriptedInterface ui;

    std::int16_t read(const std::string& bytes, std::int16_t mode) {
        const SourceImage image(bytes);
        return readGuideline(GuidelineContext{image, mode, venues, meetings, layout, ui});
    }
};

TEST(GuidelineReader, RefusalsAndTheirOrder) {
    struct Case {
        bool dnet;
        std::string identifier;
        std::int16_t mode;
        std::int16_t status;
        Text message;
    };
    const Case cases[] = {
        // The identifier is checked first, whatever the length.
        {false, "21", 1, kGuidelineBadIdentifier, U"投票要項識別子エラー"},
        {true, "21", 1, kGuidelineBadIdentifier, U"投票要項識別子エラー"},
        {true, "22", 1, kGuidelineWrongService, U"SPAT4の投票要項ではありません。"},
        {false, "22", 2, kGuidelineWrongService, U"D-netの投票要項ではありません。"},
        {false, "22", 3, kGuidelineWrongService, U"の投票要項ではありません。"},
        {true, "22", 0, kGuidelineWrongService, U"の投票要項ではありません。"},
    };
    for (const Case& c : cases) {
        Reader reader;
        Guideline g;
        g.dnet = c.dnet;
        g.identifier = c.identifier;
        EXPECT_EQ(reader.read(g.bytes(), c.mode), c.status);
        ASSERT_EQ(reader.ui.messages.size(), 1u);
        EXPECT_EQ(reader.ui.messages[0].text, c.message);
        EXPECT_EQ(reader.ui.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(reader.meetings.meetingCount(), 0);
    }
    Reader reader;
    EXPECT_EQ(reader.read(Guideline().bytes() + " ", 1), kGuidelineWrongService);
}

TEST(GuidelineReader, ReadsBothLayouts) {
    for (bool dnet : {false, true}) {
        Reader reader;
        Guideline g;
        g.dnet = dnet;
        g.date = "20261107";
        g.races = "0016001600160016001600160016001600160016001600160016";
        g.races.resize(48);
        EXPECT_EQ(reader.read(g.bytes(), dnet ? 2 : 1), kGuidelineAccepted);
        EXPECT_TRUE(reader.ui.messages.empty());
        EXPECT_EQ(reader.layout, dnet ? SourceLayout::Dnet : SourceLayout::Spat4);
        ASSERT_EQ(reader.meetings.meetingCount(), 1);
        const MeetingRecord& m = reader.meetings.entry(1);
        EXPECT_EQ(m.slotDigit, U"0");
        EXPECT_EQ(m.venueCode, U"26");
        EXPECT_EQ(m.venueLabel, U"名古");
        EXPECT_EQ(m.meetDate, U"20261107");
        EXPECT_EQ(m.meetRound, U"03");
        EXPECT_EQ(m.meetDay, U"05");
        EXPECT_EQ(m.meetKind, U"1");
        EXPECT_EQ(m.raceBets, U"1151515151515151515151515");
    }
}

TEST(GuidelineReader, SpatDateIsTwentyAndSixCharacters) {
    Reader reader;
    Guideline g;
    std::string bytes = g.bytes();
    bytes.replace(38, 6, "991231");
    ASSERT_EQ(reader.read(bytes, 1), kGuidelineAccepted);
    EXPECT_EQ(reader.meetings.entry(1).meetDate, U"20991231");
}

TEST(GuidelineReader, RaceCodes) {
    struct Case {
        std::string field;
        Text code;
    };
    const Case cases[] = {{"0000", U"00"}, {"    ", U"00"}, {"0001", U"07"},
                          {"0064", U"07"}, {"0016", U"15"}, {"0048", U"15"},
                          {"0080", U"31"}, {"0112", U"31"}, {"ab12", U"00"}};
    std::string races;
    for (const Case& c : cases)
        races += c.field;
    races += "001600000016";
    Reader reader;
    Guideline g;
    g.races = races;
    ASSERT_EQ(reader.read(g.bytes(), 1), kGuidelineAccepted);
    Text expected = U"1";
    for (const Case& c : cases)
        expected += c.code;
    expected += U"150015";
    EXPECT_EQ(reader.meetings.entry(1).raceBets, expected);
    EXPECT_EQ(expected.size(), 25u);
}

TEST(GuidelineReader, MeetKindMustBeALetterOrDigit) {
    // The meet kind becomes part of output file names.
    for (std::string kind : {"/", "\\", ":", ".", " ", "\x01", "\x82"}) {
        Reader reader;
        Guideline g;
        g.kind = kind;
        EXPECT_EQ(reader.read(g.bytes(), 1), kGuidelineBadMeetKind) << kind;
        EXPECT_EQ(reader.ui.lastMessage(), U"投票要項の開催区分が不正です。");
        EXPECT_EQ(reader.meetings.meetingCount(), 0);
    }
    for (std::string kind : {"1", "9", "A", "z"}) {
        Reader reader;
        Guideline g;
        g.kind = kind;
        EXPECT_EQ(reader.read(g.bytes(), 1), kGuidelineAccepted) << kind;
    }
}

TEST(GuidelineReader, TwentySixMeetingsFillTheTableAndAFurtherOneIsRefused) {
    Reader reader;
    for (int i = 0; i < 26; ++i)
        ASSERT_EQ(reader.read(Guideline().bytes(), 1), kGuidelineAccepted);
    EXPECT_EQ(reader.meetings.meetingCount(), 26);
    EXPECT_EQ(reader.read(Guideline().bytes(), 1), kGuidelineTableFull);
    EXPECT_EQ(reader.ui.lastMessage(), U"投票要項が26場を超えています。");
    EXPECT_EQ(reader.meetings.meetingCount(), 26);
}

TEST(GuidelineReader, FailureLeavesLayoutAsItWas) {
    Reader reader;
    Guideline dnet;
    dnet.dnet = true;
    ASSERT_EQ(reader.read(dnet.bytes(), 2), kGuidelineAccepted);
    EXPECT_EQ(reader.read(Guideline().bytes(), 2), kGuidelineWrongService);
    EXPECT_EQ(reader.layout, SourceLayout::Dnet);
    EXPECT_EQ(reader.meetings.meetingCount(), 1);
}

} // namespace
} // namespace oddsconv
