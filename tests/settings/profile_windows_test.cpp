// The table of profile cases against Windows' own GetPrivateProfileStringW and
// WritePrivateProfileStringW: the same value read wherever they should agree,
// and the same bytes after a write where Windows keeps the file's layout.
// Where the program decided otherwise, it prints what Windows does. Windows
// only, under code page 932 (a Japanese user; under Wine LANG=ja_JP.UTF-8),
// which the system's functions use for the files that are not UTF-16.
#include "platform/wide_text.hpp"
#include "profile_cases.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

namespace oddsconv {
namespace {

using testing::Form;
using testing::OnWindows;
using testing::ProfileCase;

using ProfileWindowsTest = testing::TempFolderTest;

std::string shown(TextView text) {
    return toDisplayUtf8(text);
}

TEST_F(ProfileWindowsTest, TheTableAgainstWindowsOwnProfileFunctions) {
    if (::GetACP() != 932)
        GTEST_SKIP() << "the system's code page is " << ::GetACP() << ", not 932";
    int compared = 0;
    int number = 0;
    std::printf("Profile cases where Windows differs as decided:\n");
    for (const ProfileCase& c : testing::profileCases()) {
        for (const Form form : testing::formsOf(c)) {
            SCOPED_TRACE(std::string(c.what) + " (" + testing::formName(form) + ")");
            // A new name for each case: Windows may keep a file it read in
            // memory for as long as its time stamp stays the same.
            const std::filesystem::path path = file("case" + std::to_string(++number) + ".ini");
            if (c.file)
                writeBytes(path, testing::inForm(*c.file, form));
            const std::wstring section = platform::toWide(c.section);
            const std::wstring key = platform::toWide(c.key);
            if (c.written) {
                ::WritePrivateProfileStringW(section.c_str(), key.c_str(),
                                             platform::toWide(*c.written).c_str(),
                                             path.wstring().c_str());
            }
            wchar_t buffer[255];
            const DWORD length = ::GetPrivateProfileStringW(section.c_str(), key.c_str(), L"",
                                                            buffer, 255, path.wstring().c_str());
            const Text value = platform::fromWide(std::wstring_view(buffer, length));
            const std::string after = readBytes(path);
            const bool sameBytes = !c.written || after == testing::inForm(c.after, form);

            if (c.windows == OnWindows::Differs) {
                std::printf("  %s (%s): %s\n    Windows reads \"%s\"%s\n", c.what,
                            testing::formName(form), c.why, shown(value).c_str(),
                            value == c.expected && sameBytes ? " (no longer differs)" : "");
                continue;
            }
            ++compared;
            EXPECT_EQ(value, c.expected) << shown(value);
            if (c.windows == OnWindows::Same) {
                EXPECT_TRUE(sameBytes) << shown(testing::textOfFile(after));
            }
        }
    }
    std::printf("%d cases held against Windows\n", compared);
}

} // namespace
} // namespace oddsconv
