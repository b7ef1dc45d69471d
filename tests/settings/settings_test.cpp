/*
 * Checks how the text of the settings file becomes values and back: first the two parsers that
 * take a single value, then loads and saves of whole files. The file tests compare the exact bytes
 * after a save as well as the loaded values, because a save edits the file that is already there
 * and has to leave the other lines as they were. Folders, mode, refresh settings and venue choices
 * share one file, so each save must keep what the others need. Each test starts in an empty
 * folder, and no settings file exists until the test or a save makes one.
 */
#include "settings/settings.hpp"

#include "profile_cases.hpp"
#include "settings/profile_paths.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

using testing::TempFolderTest;

// A value that gives no usable number falls back to 3, the notes pane, so a result of 3 does not
// tell a written 3 from a fallback. The range counts after rounding: "-32767.5" goes to the even
// neighbour -32768, which still fits, while "32767.5" goes to 32768, which does not, and gives 3.
// Numbers that fit but name no pane, such as 4 or -7, come through unchanged.
TEST(ParseProcess, ReadsARoundedSixteenBitNumber) {
    struct Case {
        TextView value;
        std::int16_t expected;
    };
    const Case cases[] = {
        // Plain modes, blanks around them, values outside 1 to 3 taken as they are.
        {U"1", 1},
        {U"2", 2},
        {U" 2 ", 2},
        {U"\t3\t", 3},
        {U"0002", 2},
        {U"+2", 2},
        {U"0", 0},
        {U"4", 4},
        {U"-7", -7},
        {U"5.", 5},
        // Halves to the even neighbour, everything else to the nearest.
        {U"2.5", 2},
        {U"3.5", 4},
        {U"-1.5", -2},
        {U"0.5", 0},
        {U".5", 0},
        {U"-0.5", 0},
        {U"1.4999", 1},
        {U"2.5000001", 3},
        {U"1.6", 2},
        // The 16-bit range.
        {U"32767", 32767},
        {U"-32768", -32768},
        {U"-32767.5", -32768},
        {U"32768", 3},
        {U"-32769", 3},
        {U"32767.5", 3},
        {U"99999999999999999999", 3},
        // Empty and not a number: the notes pane.
        {U"", 3},
        {U"  ", 3},
        {U"abc", 3},
        {U"2a", 3},
        {U"2 3", 3},
        {U"1e2", 3},
        {U".", 3},
        {U"-", 3},
        {U"1.2.3", 3},
        {U"２", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modeNumber(parseProcess(c.value)), c.expected) << "\"" << toUtf8(c.value) << "\"";
}

// The result is all or nothing: one bad part, an empty part or a fourth code gives nullopt, not a
// shorter list. Blanks are allowed around a code but not inside it, so " 7 ,\t0" gives 7 and 0
// while "2 6" fails. Order and duplicates are kept, and full-width digits do not count as digits.
TEST(ParseVenueCodes, OneToThreeCodesOfOneOrTwoDigits) {
    struct Case {
        TextView value;
        std::optional<std::vector<int>> expected;
    };
    const Case cases[] = {
        {U"26,57,62", std::vector<int>{26, 57, 62}},
        {U"61", std::vector<int>{61}},
        {U" 7 ,\t0", std::vector<int>{7, 0}},
        {U"99,26,26", std::vector<int>{99, 26, 26}}, // two meetings of one venue
        {U"", std::nullopt},
        {U"26,57,62,66", std::nullopt},
        {U"26,,57", std::nullopt},
        {U"26,", std::nullopt},
        {U"100", std::nullopt},
        {U"-1", std::nullopt},
        {U"2 6", std::nullopt},
        {U"２６", std::nullopt},
        {U"26;57", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseVenueCodes(c.value), c.expected) << "\"" << toUtf8(c.value) << "\"";
}

class SettingsTest : public TempFolderTest {
protected:
    // Asks the program's own path function for the name, so the tests write and read the same file
    // that a start in this folder would use.
    std::filesystem::path settingsPath() const { return profilePathsIn(folder()).settingsPath; }
};

// Loading must work before any file exists, and the defaults it gives are then saved as they are.
// The expected bytes fix the layout of a new file: [FOLDER] before [OPTION], CRLF line ends, and a
// line for each folder even when its value is empty.
TEST_F(SettingsTest, FirstStartGivesEmptyFoldersAndTheNotesPaneAndCreatesTheFile) {
    const LoadedSettings loaded = loadSettings(settingsPath());
    EXPECT_EQ(loaded.folders.spatPath, U"");
    EXPECT_EQ(loaded.folders.spatConv, U"");
    EXPECT_EQ(loaded.folders.dnetPath, U"");
    EXPECT_EQ(loaded.folders.dnetConv, U"");
    EXPECT_EQ(loaded.convertMode, ConvertMode::Notes);

    ASSERT_TRUE(saveSettings(settingsPath(), loaded.folders, loaded.convertMode));
    EXPECT_EQ(readBytes(settingsPath()), "[FOLDER]\r\nSpatPath=\r\nSpatConv=\r\nDnetPath=\r\n"
                                         "DnetConv=\r\n[OPTION]\r\nProcess=3\r\n");
    // The settings file stands alone in the folder, so the save has left no temporary file beside
    // it.
    EXPECT_EQ(entries(), std::set<std::string>{"QB57.ini"});
}

TEST_F(SettingsTest, SavedSettingsLoadBack) {
    // Values that are easily damaged on the way: blanks inside, double-byte text, a backslash at
    // the end, half-width katakana, and a blank at both ends of the third. A load drops blanks
    // around a bare value, so that third folder comes back whole only if the save protects them.
    const FolderTexts folders{U"C:\\Program Files\\SPAT4", U"D:\\ソフト\\Velkora\\", U" E:\\D-net ",
                              U"\\\\server\\ｵｯｽﾞ"};
    ASSERT_TRUE(saveSettings(settingsPath(), folders, ConvertMode::Dnet));
    LoadedSettings loaded = loadSettings(settingsPath());
    EXPECT_EQ(loaded.folders.spatPath, folders.spatPath);
    EXPECT_EQ(loaded.folders.spatConv, folders.spatConv);
    EXPECT_EQ(loaded.folders.dnetPath, folders.dnetPath);
    EXPECT_EQ(loaded.folders.dnetConv, folders.dnetConv);
    EXPECT_EQ(loaded.convertMode, ConvertMode::Dnet);

    // Switching to the SPAT4 pane and closing changes only Process.
    const std::string before = readBytes(settingsPath());
    ASSERT_TRUE(saveSettings(settingsPath(), loaded.folders, ConvertMode::Spat4));
    std::string expected = before;
    // The 9 is the length of "Process=2". Were that line missing, find would give npos and replace
    // would throw, so the test cannot pass by accident.
    expected.replace(expected.find("Process=2"), 9, "Process=1");
    EXPECT_EQ(readBytes(settingsPath()), expected);
}

TEST_F(SettingsTest, HandEditedFileKeepsEverythingButTheFiveKeys) {
    // Section and key names match in any case. The quoted " 2 " still gives mode 2, since the
    // number parser skips the blanks that the quotes preserve.
    writeBytes(settingsPath(), "; my settings\n"
                               "[option]\n"
                               "process = \" 2 \"\n"
                               "[folder]\n"
                               "spatpath = C:\\SPAT4\n"
                               "\n"
                               "[Other]\n"
                               "Keep=this");
    const LoadedSettings loaded = loadSettings(settingsPath());
    EXPECT_EQ(loaded.folders.spatPath, U"C:\\SPAT4");
    EXPECT_EQ(loaded.convertMode, ConvertMode::Dnet);

    ASSERT_TRUE(saveSettings(settingsPath(), {U"A", U"B", U"C", U"D"}, ConvertMode::Spat4));
    // The two keys that were there are rewritten in place, with the program's spelling and their
    // old LF ends. The three missing ones go behind the last key of [folder], before the blank
    // line, and bring CRLF ends of their own. The last line stays without a line end.
    EXPECT_EQ(readBytes(settingsPath()), "; my settings\n"
                                         "[option]\n"
                                         "Process=1\n"
                                         "[folder]\n"
                                         "SpatPath=A\n"
                                         "SpatConv=B\r\n"
                                         "DnetPath=C\r\n"
                                         "DnetConv=D\r\n"
                                         "\n"
                                         "[Other]\n"
                                         "Keep=this");
}

// 𠮷 and an emoji in all four folders: the file turns UTF-16 on the first
// save, keeps the lines a person wrote, and gives the folders back after a
// restart, which saves them again unchanged.
TEST_F(SettingsTest, FoldersOutsideShiftJisSurviveARestart) {
    // Starts out in code page 932, which has no code for 𠮷 or the emoji, so the save cannot keep
    // the encoding. The last line has no line end, which matters once a section is added after it.
    const std::string handWritten = encodeCp932(U"; 手で書いた設定\r\n"
                                                U"[OPTION]\r\n"
                                                U"AutoConvert=1\r\n"
                                                U"AutoInterval= 30 \r\n"
                                                U"[Other]\r\n"
                                                U"Keep=名古屋");
    writeBytes(settingsPath(), handWritten);
    const FolderTexts folders{U"C:\\Users\\𠮷田\\SPAT4", U"D:\\😀 オッズ", U"/home/𠮷田/D-net",
                              U"/home/𠮷田/🏇"};
    ASSERT_TRUE(saveSettings(settingsPath(), folders, ConvertMode::Dnet));
    const std::string saved = readBytes(settingsPath());
    // Process joins the existing [OPTION] behind its last key. [FOLDER] is new and goes to the
    // end, where "Keep=名古屋" first gets the line end it lacked. The blanks around 30 stay in the
    // file.
    EXPECT_EQ(saved, testing::utf16File(U"; 手で書いた設定\r\n"
                                        U"[OPTION]\r\n"
                                        U"AutoConvert=1\r\n"
                                        U"AutoInterval= 30 \r\n"
                                        U"Process=2\r\n"
                                        U"[Other]\r\n"
                                        U"Keep=名古屋\r\n"
                                        U"[FOLDER]\r\n"
                                        U"SpatPath=C:\\Users\\𠮷田\\SPAT4\r\n"
                                        U"SpatConv=D:\\😀 オッズ\r\n"
                                        U"DnetPath=/home/𠮷田/D-net\r\n"
                                        U"DnetConv=/home/𠮷田/🏇\r\n"));

    // The restart.
    const LoadedSettings loaded = loadSettings(settingsPath());
    EXPECT_EQ(loaded.folders.spatPath, folders.spatPath);
    EXPECT_EQ(loaded.folders.spatConv, folders.spatConv);
    EXPECT_EQ(loaded.folders.dnetPath, folders.dnetPath);
    EXPECT_EQ(loaded.folders.dnetConv, folders.dnetConv);
    EXPECT_EQ(loaded.convertMode, ConvertMode::Dnet);
    // The refresh settings are read from the file after its change to UTF-16, and the blanks
    // around 30 do not disturb the number.
    const AutoRefreshSettings refresh = loadAutoRefresh(settingsPath());
    EXPECT_TRUE(refresh.enabled);
    EXPECT_EQ(refresh.intervalSeconds, 30);
    ASSERT_TRUE(saveSettings(settingsPath(), loaded.folders, loaded.convertMode));
    EXPECT_EQ(readBytes(settingsPath()), saved);
}

TEST_F(SettingsTest, EachPanesVenueChoiceIsWrittenAloneAndLoadsBack) {
    ASSERT_TRUE(saveSettings(settingsPath(), {}, ConvertMode::Spat4));
    AutoRefreshSettings loaded = loadAutoRefresh(settingsPath());
    EXPECT_FALSE(loaded.spatVenues);
    EXPECT_FALSE(loaded.dnetVenues);

    // The codes are written in the order given, 61 before 7, without sorting. The other pane's key
    // must stay absent, as a missing key is what loads as no choice.
    ASSERT_TRUE(saveAutoVenues(settingsPath(), ConvertMode::Dnet, std::vector<int>{61, 7}));
    const std::string dnetOnly = readBytes(settingsPath());
    EXPECT_NE(dnetOnly.find("DnetVenues=61,7\r\n"), std::string::npos);
    EXPECT_EQ(dnetOnly.find("SpatVenues"), std::string::npos);
    ASSERT_TRUE(saveAutoVenues(settingsPath(), ConvertMode::Spat4, std::vector<int>{26, 57, 62}));
    loaded = loadAutoRefresh(settingsPath());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(loaded.spatVenues, (std::vector<int>{26, 57, 62}));
    EXPECT_EQ(loaded.dnetVenues, (std::vector<int>{61, 7}));

    // Nothing that is no choice reaches the file.
    const std::string before = readBytes(settingsPath());
    // Refused in turn: a pane without a venue choice, no code at all, four codes, and a code above
    // 99. The save thus holds to the same limits as parseVenueCodes, and a refusal leaves the
    // file's bytes alone.
    EXPECT_FALSE(saveAutoVenues(settingsPath(), ConvertMode::Notes, std::vector<int>{26}));
    EXPECT_FALSE(saveAutoVenues(settingsPath(), ConvertMode::Spat4, std::vector<int>{}));
    EXPECT_FALSE(saveAutoVenues(settingsPath(), ConvertMode::Spat4, std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(saveAutoVenues(settingsPath(), ConvertMode::Dnet, std::vector<int>{26, 100}));
    EXPECT_EQ(readBytes(settingsPath()), before);

    // A hand-edited value that is no choice reads as none.
    writeBytes(settingsPath(), "[OPTION]\nSpatVenues=26,57,62,66\nDnetVenues= 61 \n");
    // The two keys are judged separately: four codes void the first, while " 61 " still loads as
    // one code.
    loaded = loadAutoRefresh(settingsPath());
    EXPECT_FALSE(loaded.spatVenues);
    EXPECT_EQ(loaded.dnetVenues, std::vector<int>{61});
}

TEST_F(SettingsTest, UnwritableSettingsFileReportsFailure) {
    // A folder in the file's place makes the save fail, and the load then falls back to the notes
    // pane.
    std::filesystem::create_directory(settingsPath());
    EXPECT_FALSE(saveSettings(settingsPath(), {U"A", U"B", U"C", U"D"}, ConvertMode::Spat4));
    EXPECT_EQ(loadSettings(settingsPath()).convertMode, ConvertMode::Notes);
}

} // namespace
} // namespace oddsconv
