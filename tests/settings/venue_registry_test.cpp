/*
 * Checks the venue registry, a profile file with one line per venue, code as key and name as
 * value. A start-up loads the venues it finds, or takes the built-in ones and stores them in the
 * file, so the tests compare both the rows returned and the bytes left behind. Plain loads and
 * saves are checked on a full table, on a round trip and on a path that cannot be written.
 */
#include "settings/venue_registry.hpp"

#include "profile_cases.hpp"
#include "settings/profile_paths.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace oddsconv {
namespace {

using testing::TempFolderTest;
using Rows = std::vector<std::pair<Text, Text>>;

// Copies the rows out in table order, so that comparing two results also compares their order.
Rows rowsOf(const VenueTable& venues) {
    Rows rows;
    for (int r = 0; r < venues.venueCount(); ++r)
        rows.emplace_back(venues.row(r).code, venues.row(r).name);
    return rows;
}

const Rows kBuiltIn = {{U"26", U"名古屋"}, {U"56", U"浦和"}, {U"57", U"船橋"},
                       {U"61", U"大井"},   {U"62", U"川崎"}, {U"66", U"笠松"}};

// Without the section line, so a case can add these lines to a section that already exists.
const std::string kBuiltInLines =
    encodeCp932(U"26=名古屋\r\n56=浦和\r\n57=船橋\r\n61=大井\r\n62=川崎\r\n66=笠松\r\n");

class VenueRegistryTest : public TempFolderTest {
protected:
    std::filesystem::path venuePath() const { return profilePathsIn(folder()).venuePath; }
};

TEST_F(VenueRegistryTest, StartUpLoadsOrStoresTheBuiltInVenues) {
    struct Case {
        const char* what;
        std::optional<std::string> file; // nullopt: no registry file
        Rows rows;
        std::string fileAfter;
    };
    const std::string sectionLine = encodeCp932(U"[開催情報]\r\n");
    // The file has 61 before 5, but the rows come back as 5, 61. Key 27 has no name and gives no
    // row. As venues were found, the file must stay byte for byte the same.
    const std::string keyOrder = sectionLine + encodeCp932(U"61=大井\r\n5=川崎\r\n27=\r\n");
    const std::string leadingZero = sectionLine + encodeCp932(U"05=川崎\r\n");
    const std::string above99 = sectionLine + encodeCp932(U"100=川崎\r\n");
    const std::string otherSection = encodeCp932(U"[開催]\r\n26=名古屋\r\n");
    const std::string keyZero = sectionLine + encodeCp932(U"0=零\r\n");
    // Saved by Notepad as "Unicode": read, and written back in UTF-16.
    const std::string utf16 = testing::utf16File(U"[開催情報]\r\n26=名古屋\r\n35=盛岡\r\n");
    // With no usable key the built-in venues are added, and the file must stay UTF-16. The
    // expected text therefore decodes the code page 932 lines before encoding them again.
    const std::string utf16NoVenue = testing::utf16File(U"[開催情報]\r\n100=川崎\r\n");
    const Case cases[] = {
        {"no registry file", std::nullopt, kBuiltIn, sectionLine + kBuiltInLines},
        {"rows in key order, empty value skipped", keyOrder,
         Rows{{U"5", U"川崎"}, {U"61", U"大井"}}, keyOrder},
        {"only a key with a leading zero", leadingZero, kBuiltIn, leadingZero + kBuiltInLines},
        {"only a key above 99", above99, kBuiltIn, above99 + kBuiltInLines},
        {"venues in another section", otherSection, kBuiltIn,
         otherSection + sectionLine + kBuiltInLines},
        {"key 0", keyZero, Rows{{U"0", U"零"}}, keyZero},
        {"UTF-16 registry", utf16, Rows{{U"26", U"名古屋"}, {U"35", U"盛岡"}}, utf16},
        {"UTF-16 registry without a venue", utf16NoVenue, kBuiltIn,
         testing::utf16File(U"[開催情報]\r\n100=川崎\r\n" + testing::textOfFile(kBuiltInLines))},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, or the case without a registry file would find one.
        // Removing a file that is not there is no error.
        std::filesystem::remove(venuePath());
        if (c.file)
            writeBytes(venuePath(), *c.file);
        const VenueTable venues = prepareVenueRegistry(venuePath());
        EXPECT_EQ(rowsOf(venues), c.rows) << c.what;
        EXPECT_EQ(readBytes(venuePath()), c.fileAfter) << c.what;
    }
}

TEST_F(VenueRegistryTest, HundredKeysFillTheTableInAscendingOrder) {
    std::string file = encodeCp932(U"[開催情報]\r\n");
    // Written from 99 down to 0, so ascending rows cannot come from the order of the lines.
    for (int n = 99; n >= 0; --n)
        file += std::to_string(n) + "=v" + std::to_string(n) + "\r\n";
    writeBytes(venuePath(), file);

    VenueTable venues = loadVenues(venuePath());
    // Stops the test on a wrong count, before the loop asks for rows that may not exist.
    ASSERT_EQ(venues.venueCount(), 100);
    for (int r = 0; r < 100; ++r) {
        const std::string n = std::to_string(r);
        EXPECT_EQ(toUtf8(venues.row(r).code), n);
        EXPECT_EQ(toUtf8(venues.row(r).name), "v" + n);
    }
    EXPECT_TRUE(venues.full());
    EXPECT_FALSE(venues.add({U"100", U"x"}));
    EXPECT_EQ(venues.venueCount(), 100);
}

TEST_F(VenueRegistryTest, SavedRegistryLoadsIntoTheSameRows) {
    VenueTable venues;
    // Added in ascending order of code, the order in which a load gives rows back.
    venues.add({U"0", U"零"});
    venues.add({U"35", U"盛岡"});
    venues.add({U"99", U"ｶﾀｶﾅ"});
    ASSERT_TRUE(saveVenues(venues, venuePath()));
    EXPECT_EQ(readBytes(venuePath()), encodeCp932(U"[開催情報]\r\n0=零\r\n35=盛岡\r\n99=ｶﾀｶﾅ\r\n"));
    EXPECT_EQ(rowsOf(loadVenues(venuePath())), rowsOf(venues));
}

TEST_F(VenueRegistryTest, UnwritableRegistryStillGivesTheBuiltInVenues) {
    // An ordinary file stands where the path needs a folder, so the registry can be neither read
    // nor created. The save reports this, while the start-up still returns the built-in venues.
    writeBytes(file("plain"), "");
    const std::filesystem::path path = file("plain") / "Kaisai.inf";
    EXPECT_FALSE(saveVenues(builtInVenues(), path));
    EXPECT_EQ(rowsOf(prepareVenueRegistry(path)), kBuiltIn);
}

} // namespace
} // namespace oddsconv
