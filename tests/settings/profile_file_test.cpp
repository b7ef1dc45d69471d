#include "settings/profile_file.hpp"

#include "profile_cases.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace oddsconv {
namespace {

using testing::Form;
using testing::kHandFile;
using testing::ProfileCase;
using testing::sjis;
using testing::TempFolderTest;
using testing::utf16File;

class ProfileFileTest : public TempFolderTest {
protected:
    std::filesystem::path ini() const { return file("test.ini"); }
};

// Each case in every form it holds for: the bytes after its write, then the
// value read.
TEST_F(ProfileFileTest, TheTableOfFilesAndOperations) {
    for (const ProfileCase& c : testing::profileCases()) {
        for (const Form form : testing::formsOf(c)) {
            SCOPED_TRACE(std::string(c.what) + " (" + testing::formName(form) + ")");
            std::filesystem::remove(ini());
            if (c.file)
                writeBytes(ini(), testing::inForm(*c.file, form));
            if (c.written) {
                EXPECT_TRUE(profileWrite(c.section, c.key, *c.written, ini()));
                EXPECT_EQ(readBytes(ini()), testing::inForm(c.after, form));
            }
            EXPECT_EQ(profileRead(c.section, c.key, ini()), c.expected);
            EXPECT_EQ(entries(), c.file || c.written ? std::set<std::string>{"test.ini"}
                                                     : std::set<std::string>{});
        }
    }
}

// Turning a CP932 file into UTF-16 keeps what every other key reads.
TEST_F(ProfileFileTest, AFileTurnedIntoUtf16ReadsAsBefore) {
    std::vector<ProfileCase> reads;
    for (const ProfileCase& c : testing::profileCases()) {
        if (c.file == kHandFile && !c.written)
            reads.push_back(c);
    }
    ASSERT_GT(reads.size(), 15u);
    writeBytes(ini(), kHandFile);
    ASSERT_TRUE(profileWrite(U"FOLDER", U"Added", U"😀", ini()));
    ASSERT_TRUE(readBytes(ini()).starts_with("\xFF\xFE"));
    for (const ProfileCase& c : reads)
        EXPECT_EQ(profileRead(c.section, c.key, ini()), c.expected) << c.what;

    // It stays UTF-16 when what is written fits CP932 again.
    ASSERT_TRUE(profileWrite(U"FOLDER", U"Added", U"C:\\SPAT4", ini()));
    EXPECT_TRUE(readBytes(ini()).starts_with("\xFF\xFE"));
    EXPECT_EQ(profileRead(U"FOLDER", U"Added", ini()), U"C:\\SPAT4");
}

TEST_F(ProfileFileTest, MissingOrUnreadableFileReadsAsEmpty) {
    EXPECT_EQ(profileRead(U"FOLDER", U"SpatPath", ini()), U"");
    std::filesystem::create_directory(ini());
    EXPECT_EQ(profileRead(U"FOLDER", U"SpatPath", ini()), U"");
    EXPECT_EQ(profileRead(U"FOLDER", U"SpatPath", file("plain") / "test.ini"), U"");
}

// Into a CP932 file, which turns UTF-16 at the first value that CP932 cannot
// hold, and into a UTF-16 file of either byte order.
TEST_F(ProfileFileTest, ValuesReadBackAsWritten) {
    const Text escapes{static_cast<char32_t>(0xDC81), static_cast<char32_t>(0xDCFF)};
    const TextView values[] = {
        U"",     U" lead",    U"trail\t", U"\"quoted\"",   U"'single'", U"\"",     U"a\"",
        U"'",    U"\"mixed'", U"=;[]",    U"C:\\ソフト\\", U"ｵｯｽﾞ",     U"名古屋", escapes,
        U"𠮷田", U" 😀 ",      U"é«»",     U"\"𠮷\"",       escapes,
    };
    for (const std::string& start :
         {std::string(), utf16File(U""), utf16File(U"", ProfileEncoding::Utf16Be)}) {
        writeBytes(ini(), start);
        for (const TextView v : values) {
            ASSERT_TRUE(profileWrite(U"S", U"k", v, ini())) << toUtf8(v);
            EXPECT_EQ(profileRead(U"S", U"k", ini()), v) << toUtf8(v);
        }
        EXPECT_EQ(readBytes(ini()).substr(0, 2), start.empty() ? "\xFF\xFE" : start);
    }
    // A "]" that is the trail byte of ゾ is no end of a section name.
    std::filesystem::remove(ini());
    ASSERT_TRUE(profileWrite(U"ゾーン", U"マ", U"x", ini()));
    EXPECT_EQ(profileRead(U"ゾーン", U"マ", ini()), U"x");
    EXPECT_EQ(readBytes(ini()), sjis(U"[ゾーン]\r\nマ=x\r\n"));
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
        {U"S", U"[k", U"v"},     {U"S", U" ;k", U"v"},  {U"S", U"k", U"𠮷\r\n"},
        {leadAtEnd, U"k", U"v"},
    };
    const std::string utf16HandFile = testing::inForm(kHandFile, Form::Utf16Le);
    for (const Case& c : cases) {
        const std::string what =
            toUtf8(c.section) + " / " + toUtf8(c.key) + " / " + toUtf8(c.value);
        writeBytes(ini(), kHandFile);
        EXPECT_FALSE(profileWrite(c.section, c.key, c.value, ini())) << what;
        EXPECT_EQ(readBytes(ini()), kHandFile) << what;

        std::filesystem::remove(ini());
        EXPECT_FALSE(profileWrite(c.section, c.key, c.value, ini())) << what;
        EXPECT_EQ(entries(), std::set<std::string>{}) << what;

        // In UTF-16 no code unit swallows the "]".
        if (c.section == leadAtEnd)
            continue;
        writeBytes(ini(), utf16HandFile);
        EXPECT_FALSE(profileWrite(c.section, c.key, c.value, ini())) << what;
        EXPECT_EQ(readBytes(ini()), utf16HandFile) << what;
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
