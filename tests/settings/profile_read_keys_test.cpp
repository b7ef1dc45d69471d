// profileReadKeys: many keys from one read of the file, each exactly as
// profileRead reads it.
#include "settings/profile_file.hpp"

#include "temp_folder.hpp"

#include <vector>

namespace oddsconv {
namespace {

using ProfileReadKeysTest = testing::TempFolderTest;

TEST_F(ProfileReadKeysTest, EveryKeyAsProfileReadGivesIt) {
    const auto path = file("Kaisai.inf");
    // Keys in another case, blanks and quotes, a key twice, a comment, a
    // second section of the same name (never searched), a key of another
    // section, and double-byte values.
    writeBytes(path, encodeCp932(U"[開催情報]\r\n"
                                 U"26=名古屋\r\n"
                                 U" 56 = \"浦和 \"\r\n"
                                 U"; 57=comment\r\n"
                                 U"26=second\r\n"
                                 U"[other]\r\n"
                                 U"61=大井\r\n"
                                 U"[開催情報]\r\n"
                                 U"62=川崎"));
    const std::vector<TextView> keys{U"26", U"56", U"57", U"61", U"62", U"99", U" 26 "};
    const std::vector<Text> values = profileReadKeys(U"開催情報", keys, path);
    ASSERT_EQ(values.size(), keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k)
        EXPECT_EQ(values[k], profileRead(U"開催情報", keys[k], path)) << toUtf8(keys[k]);
    EXPECT_EQ(values[0], U"名古屋");
    EXPECT_EQ(values[1], U"浦和 ");
    EXPECT_EQ(values[2], U"");
    EXPECT_EQ(values[4], U"");

    // A missing file: every key empty.
    const std::vector<Text> none = profileReadKeys(U"開催情報", keys, file("missing.inf"));
    EXPECT_EQ(none, std::vector<Text>(keys.size()));
}

} // namespace
} // namespace oddsconv
