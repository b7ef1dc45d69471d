#include "settings/profile_file.hpp"

#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace oddsconv {
namespace {

using testing::TempFolderTest;

std::string sjis(TextView text) {
    return encodeCp932(text);
}

// A file as a person might write it: letter case, blanks and tabs, quotes,
// comments, CR-only and LF-only lines, a repeated key and section, a line
// without "=", a key before any section and a last line without line end.
const std::string kHandFile = "; written by hand\r\n"
                              "top=before any section\r\n"
                              "[Folder]\r\n"
                              "  SPATPATH \t=\t C:\\SPAT4 \r\n"
                              "spatconv=\"  D:\\Velkora  \"\r"
                              "DnetPath='E:\\D-net'\n"
                              "; DnetConv=commented out\r\n"
                              "DnetConv = first ; not a comment\r\n"
                              "dnetconv=second\r\n"
                              "no equals sign here\r\n"
                              "Mixed=\"unbalanced'\r\n"
                              "Eq=a=b\r\n"
                              "Empty=\r\n"
                              "QuotedEmpty=\"\"\r\n"
                              "\r\n"
                              "   [ OPTION ]  trailing\r\n"
                              "Process= 2 \r\n"
                              "[FOLDER]\r\n"
                              "Extra=second section of the name\r\n"
                              "SpatPath=second section of the name\r\n" +
                              sjis(U"[開催情報]\r\n61=大井\r\nヂ=trail a\r\n") +
                              "LastLine=no line end";

class ProfileFileTest : public TempFolderTest {
protected:
    std::filesystem::path ini() const { return file("test.ini"); }
};

TEST_F(ProfileFileTest, ReadsAHandWrittenFile) {
    writeBytes(ini(), kHandFile);
    struct Case {
        TextView section, key, expected;
    };
    const Case cases[] = {
        {U"FOLDER", U"SpatPath", U"C:\\SPAT4"},
        {U"folder", U"spatpath", U"C:\\SPAT4"},
        {U" FOLDER\t", U"\tSpatPath ", U"C:\\SPAT4"},
        {U"FOLDER", U"SpatConv", U"  D:\\Velkora  "},
        {U"FOLDER", U"DnetPath", U"E:\\D-net"},
        {U"FOLDER", U"DnetConv", U"first ; not a comment"},
        {U"FOLDER", U"Mixed", U"\"unbalanced'"},
        {U"FOLDER", U"Eq", U"a=b"},
        {U"FOLDER", U"Empty", U""},
        {U"FOLDER", U"QuotedEmpty", U""},
        {U"FOLDER", U"no equals sign here", U""},
        {U"FOLDER", U"; DnetConv", U""},
        {U"FOLDER", U"top", U""},
        {U"FOLDER", U"Extra", U""}, // only the first section of a name is searched
        {U"OPTION", U"Process", U"2"},
        {U"開催情報", U"61", U"大井"},
        {U"開催情報", U"ヂ", U"trail a"},
        // ア and ヂ differ only by a trail byte 'A' / 'a', which is no letter.
        {U"開催情報", U"ア", U""},
        {U"開催情報", U"LastLine", U"no line end"},
        {U"Missing", U"SpatPath", U""},
        {U"FOLDER", U"Missing", U""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profileRead(c.section, c.key, ini()), c.expected)
            << toUtf8(c.section) << " / " << toUtf8(c.key);
}

TEST_F(ProfileFileTest, MissingOrUnreadableFileReadsAsEmpty) {
    EXPECT_EQ(profileRead(U"FOLDER", U"SpatPath", ini()), U"");
    std::filesystem::create_directory(ini());
    EXPECT_EQ(profileRead(U"FOLDER", U"SpatPath", ini()), U"");
    EXPECT_EQ(profileRead(U"FOLDER", U"SpatPath", file("plain") / "test.ini"), U"");
}

TEST_F(ProfileFileTest, WritingChangesOnlyTheLineOfTheKey) {
    // The hand-written file with one piece replaced.
    const auto edit = [](std::string_view from, std::string_view to) {
        std::string s = kHandFile;
        const std::size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string start;
        TextView section, key, value;
        std::string expected;
    };
    const Case cases[] = {
        {"key replaced in place, spelled as given", kHandFile, U"folder", U"SpatPath", U"X:\\new",
         edit("  SPATPATH \t=\t C:\\SPAT4 \r\n", "SpatPath=X:\\new\r\n")},
        {"CR-only line end kept", kHandFile, U"FOLDER", U"SPATCONV", U"Y",
         edit("spatconv=\"  D:\\Velkora  \"\r", "SPATCONV=Y\r")},
        {"LF-only line end kept", kHandFile, U"FOLDER", U"DnetPath", U"Z",
         edit("DnetPath='E:\\D-net'\n", "DnetPath=Z\n")},
        {"first of duplicate keys replaced", kHandFile, U"FOLDER", U"DnetConv", U"new",
         edit("DnetConv = first ; not a comment\r\n", "DnetConv=new\r\n")},
        {"new key after the last key of the first section of the name", kHandFile, U"FOLDER",
         U"Extra", U"v", edit("QuotedEmpty=\"\"\r\n", "QuotedEmpty=\"\"\r\nExtra=v\r\n")},
        {"new key in a middle section", kHandFile, U"option", U"Debug", U"1",
         edit("Process= 2 \r\n", "Process= 2 \r\nDebug=1\r\n")},
        {"new key after a last line without line end", kHandFile, U"開催情報", U"62", U"川崎",
         edit("LastLine=no line end", "LastLine=no line end\r\n" + sjis(U"62=川崎\r\n"))},
        {"last line replaced, still without line end", kHandFile, U"開催情報", U"lastline", U"x",
         edit("LastLine=no line end", "lastline=x")},
        {"new section at the end", kHandFile, U"NEW", U"k", U"v",
         kHandFile + "\r\n[NEW]\r\nk=v\r\n"},
        {"value with blanks at its ends is quoted", kHandFile, U"FOLDER", U"SpatPath", U" padded ",
         edit("  SPATPATH \t=\t C:\\SPAT4 \r\n", "SpatPath=\" padded \"\r\n")},
        {"section line as last line", "[A]", U"A", U"k", U"v", "[A]\r\nk=v\r\n"},
        {"new key before blank lines and comments ending the section",
         "[A]\r\na=1\r\n\r\n; about B\r\n[B]\r\nb=2\r\n", U"A", U"k", U"v",
         "[A]\r\na=1\r\nk=v\r\n\r\n; about B\r\n[B]\r\nb=2\r\n"},
        {"new key right after a section line without keys", "[A]\n\n[B]\n", U"A", U"k", U"v",
         "[A]\nk=v\r\n\n[B]\n"},
        {"empty file", "", U"S", U"k", U"", "[S]\r\nk=\r\n"},
        {"same value again leaves the file alone", "[S]\nk=v\n", U"S", U"k", U"v", "[S]\nk=v\n"},
    };
    for (const Case& c : cases) {
        writeBytes(ini(), c.start);
        EXPECT_TRUE(profileWrite(c.section, c.key, c.value, ini())) << c.what;
        EXPECT_EQ(readBytes(ini()), c.expected) << c.what;
        EXPECT_EQ(profileRead(c.section, c.key, ini()), c.value) << c.what;
        EXPECT_EQ(entries(), std::set<std::string>{"test.ini"}) << c.what;
    }
}

TEST_F(ProfileFileTest, MissingFileIsCreated) {
    EXPECT_TRUE(profileWrite(U"開催情報", U"26", U"名古屋", ini()));
    EXPECT_EQ(readBytes(ini()), sjis(U"[開催情報]\r\n26=名古屋\r\n"));
}

TEST_F(ProfileFileTest, ValuesReadBackAsWritten) {
    const TextView values[] = {
        U"",  U" lead",    U"trail\t", U"\"quoted\"",   U"'single'", U"\"",     U"a\"",
        U"'", U"\"mixed'", U"=;[]",    U"C:\\ソフト\\", U"ｵｯｽﾞ",     U"名古屋",
    };
    for (const TextView v : values) {
        ASSERT_TRUE(profileWrite(U"S", U"k", v, ini())) << toUtf8(v);
        EXPECT_EQ(profileRead(U"S", U"k", ini()), v) << toUtf8(v);
    }
    // A "]" that is the trail byte of ゾ is no end of a section name.
    ASSERT_TRUE(profileWrite(U"ゾーン", U"マ", U"x", ini()));
    EXPECT_EQ(profileRead(U"ゾーン", U"マ", ini()), U"x");
}

TEST_F(ProfileFileTest, ValuesAreCutTo254BytesOnWholeCharacters) {
    const Text a253(253, U'a');
    const Text escapedLead(1, static_cast<char32_t>(0xDC81));
    struct Case {
        const char* what;
        Text value, expected;
    };
    const Case cases[] = {
        {"300 bytes", Text(300, U'a'), Text(254, U'a')},
        {"exactly 254 bytes", Text(254, U'x'), Text(254, U'x')},
        {"double-byte character as bytes 253-254", Text(252, U'a') + U"あ",
         Text(252, U'a') + U"あ"},
        {"double-byte character as bytes 254-255", a253 + U"あzz", a253},
        {"half-width katakana as byte 254", a253 + U"ｱb", a253 + U"ｱ"},
        {"lone lead byte as byte 254 stays", a253 + escapedLead + U" b", a253 + escapedLead},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(profileWrite(U"S", U"k", c.value, ini())) << c.what;
        EXPECT_EQ(profileRead(U"S", U"k", ini()), c.expected) << c.what;
    }
}

TEST_F(ProfileFileTest, RefusesWhatWouldNotReadBackAsOneKey) {
    const Text nul(U"a\0b", 3);
    const Text leadAtEnd = U"A" + Text(1, static_cast<char32_t>(0xDC83)); // swallows the "]"
    struct Case {
        TextView section, key, value;
    };
    const Case cases[] = {
        {U"S", U"k", U"a\rb"},   {U"S", U"k", U"a\nb"}, {U"S", U"k", U"a\r\n[X]\r\nk=v"},
        {U"S", U"k", U"tail\n"}, {U"S", U"k", nul},     {U"S", U"k\nx", U"v"},
        {U"S\r", U"k", U"v"},    {U"A]B", U"k", U"v"},  {U"S", U"a=b", U"v"},
        {U"S", U"[k", U"v"},     {U"S", U" ;k", U"v"},  {leadAtEnd, U"k", U"v"},
    };
    for (const Case& c : cases) {
        const std::string what =
            toUtf8(c.section) + " / " + toUtf8(c.key) + " / " + toUtf8(c.value);
        writeBytes(ini(), kHandFile);
        EXPECT_FALSE(profileWrite(c.section, c.key, c.value, ini())) << what;
        EXPECT_EQ(readBytes(ini()), kHandFile) << what;

        std::filesystem::remove(ini());
        EXPECT_FALSE(profileWrite(c.section, c.key, c.value, ini())) << what;
        EXPECT_EQ(entries(), std::set<std::string>{}) << what;
    }
}

TEST_F(ProfileFileTest, FailedWriteLeavesNothingBehind) {
    // A folder where the file should be.
    std::filesystem::create_directory(ini());
    writeBytes(ini() / "inside", "kept");
    EXPECT_FALSE(profileWrite(U"S", U"k", U"v", ini()));
    EXPECT_EQ(readBytes(ini() / "inside"), "kept");
    EXPECT_EQ(entries(), std::set<std::string>{"test.ini"});

    // A read-only file.
    writeBytes(file("readonly.ini"), "[S]\r\nk=old\r\n");
    std::filesystem::permissions(file("readonly.ini"), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read);
    EXPECT_FALSE(profileWrite(U"S", U"k", U"v", file("readonly.ini")));
    EXPECT_EQ(readBytes(file("readonly.ini")), "[S]\r\nk=old\r\n");
    // Windows removes no read-only file.
    std::filesystem::permissions(file("readonly.ini"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove(file("readonly.ini"));

    // A file where its folder should be.
    writeBytes(file("plain"), "kept");
    EXPECT_FALSE(profileWrite(U"S", U"k", U"v", file("plain") / "test.ini"));
    EXPECT_EQ(readBytes(file("plain")), "kept");
    EXPECT_EQ(entries(), (std::set<std::string>{"plain", "test.ini"}));
}

#ifndef _WIN32
// Linux only, both: Windows has no file-size limit to fill a disk with, and
// Wine makes no symbolic links (Windows makes them only with a privilege).

// The new file cannot be written in full (the file size limit holds for root
// as well): the old file stays byte for byte and the temporary file is gone.
TEST_F(ProfileFileTest, WriteThatFailsHalfwayKeepsTheOldFile) {
    writeBytes(ini(), kHandFile);
    bool written;
    {
        const test::FileSizeLimit limit(kHandFile.size() + 16);
        written = profileWrite(U"FOLDER", U"SpatPath", Text(200, U'x'), ini());
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(ini()), kHandFile);
    EXPECT_EQ(entries(), std::set<std::string>{"test.ini"});
}

TEST_F(ProfileFileTest, WriteThroughALinkReplacesTheFileItPointsTo) {
    writeBytes(file("real.ini"), "[S]\r\nk=old\r\n");
    std::filesystem::permissions(file("real.ini"), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("real.ini", file("link.ini"));

    EXPECT_TRUE(profileWrite(U"S", U"k", U"new", file("link.ini")));
    EXPECT_TRUE(std::filesystem::is_symlink(file("link.ini")));
    EXPECT_EQ(readBytes(file("real.ini")), "[S]\r\nk=new\r\n");
    EXPECT_EQ(std::filesystem::status(file("real.ini")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(entries(), (std::set<std::string>{"link.ini", "real.ini"}));
}
#endif

} // namespace
} // namespace oddsconv
