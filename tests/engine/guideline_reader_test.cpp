/*
 * Checks how a guideline file becomes a meeting or a refusal. A Guideline builds the bytes, and
 * Reader passes them to readGuideline with a mode and a venue table, then keeps the meeting and
 * its layout or the refusal's message. The identifier is checked before the service, and the file
 * has to fit the service that the mode selects.
 */
#include "engine/guideline_reader.hpp"

#include "test_support.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

using test::Guideline;
using test::ScriptedInterface;

// The table holds one venue, code 26. Its three-character name is shortened to two characters in
// the venueLabel of a meeting.
VenueTable nagoya() {
    VenueTable venues;
    venues.add({U"26", U"名古屋"});
    return venues;
}

// Reads guideline files one after another as a run does: accepted meetings
// are kept in order, the layout of the last accepted one, the last refusal.
struct Reader {
    VenueTable venues = nagoya();
    std::vector<MeetingRecord> meetings;
    std::optional<SourceLayout> layout;
    // Set on a refusal and not cleared by a later accepted file, so tests that check it start with
    // a new Reader.
    Text message;

    // Returns the kind of refusal, or nothing when the file is accepted. A refusal returns before
    // layout and meetings are touched, so both still describe the files accepted earlier.
    std::optional<GuidelineRefusalKind> read(const std::string& bytes, std::int16_t mode) {
        const SourceImage image(bytes);
        auto meeting = readGuideline(image, modeOfNumber(mode), venues);
        if (!meeting) {
            message = meeting.error().message;
            return meeting.error().kind;
        }
        layout = guidelineLayout(image);
        meetings.push_back(std::move(*meeting));
        return std::nullopt;
    }
};

constexpr std::optional<GuidelineRefusalKind> kAccepted = std::nullopt;
constexpr auto kBadIdentifier = GuidelineRefusalKind::BadIdentifier;
constexpr auto kWrongService = GuidelineRefusalKind::WrongService;
constexpr auto kBadMeetKind = GuidelineRefusalKind::BadMeetKind;

TEST(GuidelineReader, RefusalsAndTheirOrder) {
    struct Case {
        bool dnet;
        std::string identifier;
        std::int16_t mode;
        GuidelineRefusalKind refusal;
        Text message;
    };
    // Mode 1 selects SPAT4 and mode 2 D-net. Modes 0 and 3 select neither, so their message starts
    // without a service name. The second case is wrong in both identifier and service and must
    // report the identifier.
    const Case cases[] = {
        // The identifier is checked first, whatever the length.
        {false, "21", 1, kBadIdentifier, U"投票要項識別子エラー"},
        {true, "21", 1, kBadIdentifier, U"投票要項識別子エラー"},
        {true, "22", 1, kWrongService, U"SPAT4の投票要項ではありません。"},
        {false, "22", 2, kWrongService, U"D-netの投票要項ではありません。"},
        {false, "22", 3, kWrongService, U"の投票要項ではありません。"},
        {true, "22", 0, kWrongService, U"の投票要項ではありません。"},
    };
    for (const Case& c : cases) {
        Reader reader;
        Guideline g;
        g.dnet = c.dnet;
        g.identifier = c.identifier;
        EXPECT_EQ(reader.read(g.bytes(), c.mode), c.refusal);
        EXPECT_EQ(reader.message, c.message);
        EXPECT_TRUE(reader.meetings.empty());
    }
    Reader reader;
    // One extra byte is enough for a refusal, so the length must fit the layout exactly.
    EXPECT_EQ(reader.read(Guideline().bytes() + " ", 1), kWrongService);
}

TEST(GuidelineReader, ReadsBothLayouts) {
    for (bool dnet : {false, true}) {
        Reader reader;
        Guideline g;
        g.dnet = dnet;
        g.date = "20261107";
        g.races = "0016001600160016001600160016001600160016001600160016";
        // Leaves twelve race fields of four characters. Each "0016" becomes "15", and with the
        // leading "1" that gives the 25 characters of raceBets.
        g.races.resize(48);
        EXPECT_EQ(reader.read(g.bytes(), dnet ? 2 : 1), kAccepted);
        EXPECT_TRUE(reader.message.empty());
        EXPECT_EQ(reader.layout, dnet ? SourceLayout::Dnet : SourceLayout::Spat4);
        ASSERT_EQ(reader.meetings.size(), 1u);
        const MeetingRecord& m = reader.meetings[0];
        // A meeting that has just been read has no slot yet, which is shown as "0".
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
    // Offset 38 counts from 0. Six characters replace six, because a change of length would get
    // the file refused. The year 99 becomes 2099, as "20" is put in front whatever the digits are.
    bytes.replace(38, 6, "991231");
    ASSERT_EQ(reader.read(bytes, 1), kAccepted);
    EXPECT_EQ(reader.meetings[0].meetDate, U"20991231");
}

TEST(GuidelineReader, RaceCodes) {
    struct Case {
        std::string field;
        Text code;
    };
    // In these cases 16 and 48 (32 + 16) give 15, while 80 (64 + 16) and 112 (64 + 32 + 16) give
    // 31. The other values above zero, 1 and 64, give 07. Zero, blanks and text that is not a
    // number give 00.
    const Case cases[] = {{"0000", U"00"}, {"    ", U"00"}, {"0001", U"07"},
                          {"0064", U"07"}, {"0016", U"15"}, {"0048", U"15"},
                          {"0080", U"31"}, {"0112", U"31"}, {"ab12", U"00"}};
    std::string races;
    for (const Case& c : cases)
        races += c.field;
    // Nine fields of four characters and these three make the 48 that the layout holds.
    races += "001600000016";
    Reader reader;
    Guideline g;
    g.races = races;
    ASSERT_EQ(reader.read(g.bytes(), 1), kAccepted);
    Text expected = U"1";
    for (const Case& c : cases)
        expected += c.code;
    expected += U"150015";
    EXPECT_EQ(reader.meetings[0].raceBets, expected);
    // Guards the expectation itself: 1 + 9 * 2 + 6 = 25.
    EXPECT_EQ(expected.size(), 25u);
}

TEST(GuidelineReader, MeetKindMustBeALetterOrDigit) {
    // The meet kind becomes part of output file names.
    for (std::string kind : {"/", "\\", ":", ".", " ", "\x01", "\x82"}) {
        Reader reader;
        Guideline g;
        g.kind = kind;
        EXPECT_EQ(reader.read(g.bytes(), 1), kBadMeetKind) << kind;
        EXPECT_EQ(reader.message, U"投票要項の開催区分が不正です。");
        EXPECT_TRUE(reader.meetings.empty());
    }
    // Letters of both cases are accepted, and the kind is checked only after the identifier and
    // service have passed.
    for (std::string kind : {"1", "9", "A", "z"}) {
        Reader reader;
        Guideline g;
        g.kind = kind;
        EXPECT_EQ(reader.read(g.bytes(), 1), kAccepted) << kind;
    }
}

TEST(GuidelineReader, FailureLeavesLayoutAsItWas) {
    Reader reader;
    Guideline dnet;
    dnet.dnet = true;
    ASSERT_EQ(reader.read(dnet.bytes(), 2), kAccepted);
    // The refused file is in SPAT4 layout, so if a refusal did change the layout, the check below
    // would see it.
    EXPECT_EQ(reader.read(Guideline().bytes(), 2), kWrongService);
    EXPECT_EQ(reader.layout, SourceLayout::Dnet);
    EXPECT_EQ(reader.meetings.size(), 1u);
}

} // namespace
} // namespace oddsconv
