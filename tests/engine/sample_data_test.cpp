// The synthetic source folders of tools/sample_data, converted end to end.

#include "tools/sample_data.hpp"

#include "engine/conversion_run.hpp"
#include "settings/venue_registry.hpp"
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace oddsconv {
namespace {

using sample::Layout;
using sample::Options;

TEST(SampleData, SameSeedSameBytes) {
    const Options options{Layout::Spat4, 2, 4, 42};
    const auto a = sample::sampleFiles(options);
    const auto b = sample::sampleFiles(options);
    // Two meetings, each with one guideline file and four files for each of its four races: 2 * (1
    // + 16) = 34.
    ASSERT_EQ(a.size(), 2u * (1 + 4 * 4));
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name);
        EXPECT_EQ(a[i].bytes, b[i].bytes) << a[i].name;
    }
    Options other = options;
    other.seed = 43;
    const auto c = sample::sampleFiles(other);
    ASSERT_EQ(c.size(), a.size());
    // The file count follows from meetings and races alone, so index 1 exists in both lists and
    // only the contents may differ with the seed.
    EXPECT_NE(a[1].bytes, c[1].bytes);
}

TEST(SampleData, FilesOfBothLayouts) {
    for (Layout layout : {Layout::Spat4, Layout::Dnet}) {
        const bool dnet = layout == Layout::Dnet;
        const auto files = sample::sampleFiles({layout, 26, 12, 3});
        std::set<std::string> names;
        std::set<std::string> venues;
        for (const auto& file : files) {
            names.insert(file.name);
            if (file.name.starts_with("UY-")) {
                // A D-net guideline is three bytes longer than a SPAT4 one, and its venue code
                // sits three bytes later, at 156 instead of 153.
                EXPECT_EQ(file.bytes.size(), dnet ? 1041u : 1038u);
                EXPECT_EQ(file.bytes.substr(0, 2), "22");
                venues.insert(file.bytes.substr(dnet ? 156 : 153, 2));
            }
            EXPECT_FALSE(dnet && file.name.starts_with("JO")) << file.name;
        }
        EXPECT_EQ(names.size(), files.size()); // no name twice
        EXPECT_EQ(venues.size(), 26u);         // distinct venue codes
        // D-net has no JO files, so a race gives three files instead of four: 26 * 37 = 962 files
        // against 26 * 49 = 1274.
        EXPECT_EQ(files.size(), 26u * (1 + 12 * (dnet ? 3 : 4)));
    }
    EXPECT_EQ(sample::venueCode(1), "26");
    EXPECT_EQ(sample::venueCode(6), "66");
    // An empty text means the options are usable. 27 meetings is one more than the 26 distinct
    // venues above, and a meeting needs at least one race.
    EXPECT_FALSE(sample::optionsProblem({Layout::Spat4, 27, 12, 1}).empty());
    EXPECT_FALSE(sample::optionsProblem({Layout::Spat4, 3, 0, 1}).empty());
    EXPECT_TRUE(sample::optionsProblem({}).empty());
}

// Every race of a generated folder gives its three records, of the lengths
// the layouts fix, and the SPAT4 pairs carry wide odds.
TEST(SampleData, ConvertsEndToEnd) {
    for (Layout layout : {Layout::Spat4, Layout::Dnet}) {
        const bool dnet = layout == Layout::Dnet;
        test::TempFolder source;
        test::TempFolder dest;
        const Options options{layout, 3, 12, 11};
        ASSERT_TRUE(sample::writeSampleFolder(source.path(), options).has_value());

        test::ScriptedInterface ui;
        ConversionRun run(builtInVenues());
        run.setSourceFolder(source.text());
        run.setDestFolder(dest.text());
        run.setConvertMode(dnet ? ConvertMode::Dnet : ConvertMode::Spat4);
        ASSERT_EQ(run.runConversion(ui), RunOutcome::Converted) << toUtf8(ui.lastMessage());

        for (const char* name : {"UY-A.JRA", "UY-B.JRA", "UY-C.JRA"})
            EXPECT_EQ(test::readBytes(dest / name).size(), 147u + 2) << name;
        // The guideline files list as UY-1, UY-2, UY-3: slots 1, 2 and 3.
        int index = 0;
        for (const auto& plan : sample::racePlans(options)) {
            // Relies on the plans coming meeting by meeting, twelve races each, so the 12 must
            // follow the race count in the options. Index 23, race 12 of the second meeting, gives
            // slot '2' and the key "21C.JRA".
            const char slot = static_cast<char>('1' + index++ / 12);
            const std::string key =
                std::string(1, slot) + "1" + "0123456789ABC"[plan.race] + ".JRA";
            const std::string zo = test::readBytes(dest / ("ZO-" + key));
            const std::string uo = test::readBytes(dest / ("UO-" + key));
            const std::string de = test::readBytes(dest / ("DE-" + key));
            const std::size_t pairs =
                static_cast<std::size_t>(plan.runners * (plan.runners - 1) / 2);
            // The ZO record has one length for any number of runners, while UO grows by 25 bytes a
            // pair: 8 runners make 28 pairs and 847 bytes. Both sizes are asserted first because
            // substr throws when its offset lies past the end.
            ASSERT_EQ(zo.size(), 827u + 2) << key;
            ASSERT_EQ(uo.size(), 145 + 25 * pairs + 2) << key;
            EXPECT_EQ(zo.substr(140, 2), uo.substr(140, 2));
            EXPECT_EQ(std::stoi(zo.substr(140, 2)), plan.runners);
            EXPECT_EQ(std::stoi(de.substr(90, 2)), plan.runners);
            EXPECT_EQ(zo.substr(826), "E\r\n");
            EXPECT_EQ(uo.substr(uo.size() - 3), "E\r\n");
            // Offset 157 is the 144 bytes before the pairs plus 13 within the first one: two, two,
            // one and two bytes, then six of quinella odds. Comparing with dnet checks both ways:
            // zero for D-net, anything else for SPAT4.
            EXPECT_EQ(uo.substr(157, 6) == "     0", dnet) << key; // pair 1-2, low wide odds
            EXPECT_EQ(de.substr(de.size() - 2), "\r\n");
        }
    }
}

} // namespace
} // namespace oddsconv
