#include "cli_runner.hpp"
#include "engine/test_support.hpp"
#include "settings/profile_encoding.hpp"
#include "settings/settings.hpp"
#include "text/code_page.hpp"

#include "platform/local_time.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using test::Guideline;
using test::TempFolder;

using test::CliArgs;
using test::operator+;
using test::pathArgument;
using test::runCli;
using Result = test::CliResult;

// Today's local date, as guideline files write it.
std::string today() {
    std::string text =
        toUtf8(platform::localTimeText(std::chrono::system_clock::now()).substr(0, 10));
    std::erase(text, '-');
    return text;
}

struct CliFixture : ::testing::Test {
    TempFolder work; // the current folder of the program
    TempFolder source;
    TempFolder dest;

    // Guideline files of today (a run says when they are of another day).
    void guidelines(int count, bool dnet = false, std::string date = today()) {
        for (int i = 1; i <= count; ++i) {
            Guideline g;
            g.dnet = dnet;
            g.date = date;
            g.venue = std::to_string(20 + i);
            test::writeBytes(source / ("UY-" + std::to_string(i) + ".pat"), g.bytes());
        }
    }
    CliArgs folders() const {
        return {"--source", pathArgument(source.path()), "--dest", pathArgument(dest.path())};
    }
};

TEST_F(CliFixture, UsageErrors) {
    const CliArgs usageErrors[] = {{"--bogus"},
                                   {"--mode"},
                                   {"--mode", "jra"},
                                   {"--select"},
                                   {"--select", "1,x"},
                                   {"--yes=1"},
                                   {"extra"},
                                   {"--venues", "100"},
                                   {"--venues", "26,26"},
                                   {"--venues", "1,2,3,4"},
                                   {"--select", "1", "--venues", "26"},
                                   {"--refresh", "--watch"},
                                   {"--interval", "5"},
                                   {"--watch", "--interval", "0"},
                                   {"--log"}};
    for (const CliArgs& args : usageErrors) {
        const Result r = runCli(work.path(), args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_NE(r.err.find("使い方: oddsconv-cli"), std::string::npos) << args[0];
    }
    // No --mode and no mode saved.
    EXPECT_EQ(runCli(work.path(), folders()).status, 2);
    const Result help = runCli(work.path(), {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("使い方: oddsconv-cli"));
}

TEST_F(CliFixture, ModeIgnoresLetterCaseAndHelpIsJapanese) {
    guidelines(1);
    for (const char* mode : {"SPAT4", "Spat4"}) {
        const Result r = runCli(work.path(), CliArgs{"--yes", "--mode", mode} + folders());
        EXPECT_EQ(r.status, 0) << mode << r.err;
    }
    // The D-net mode refuses the SPAT4 guideline: the mode was taken.
    EXPECT_NE(runCli(work.path(), CliArgs{"--yes", "--mode", "DNet"} + folders())
                  .err.find("D-netの投票要項"),
              std::string::npos);
    const Result help = runCli(work.path(), {"--help"});
    EXPECT_EQ(help.out.find("usage"), std::string::npos);
    EXPECT_NE(help.out.find("終了コード"), std::string::npos);
}

#ifdef _WIN32
bool japaneseUser() {
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE;
}

// Windows' own Japanese text of an error code, without its line end.
std::string japaneseSystemText(DWORD code) {
    wchar_t buffer[512] = {};
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), buffer, std::size(buffer), nullptr);
    std::wstring text(buffer, length);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    return toUtf8(platform::fromWide(text));
}

// Windows' own text in the user's language. The Windows tests run this once
// more for a Japanese user (under Wine, LANG sets the user's language of a
// process and of the programs it starts).
TEST_F(CliFixture, SystemReasonsInTheUsersLanguage) {
    if (std::getenv("ODDSCONV_EXPECT_JAPANESE_USER") != nullptr) {
        ASSERT_TRUE(japaneseUser()) << "the user's language is not Japanese";
    }
    if (!japaneseUser())
        GTEST_SKIP() << "the user's language is not Japanese";
    guidelines(1);
    // A file stands where a folder above the destination would have to be,
    // so the folder cannot be created.
    test::writeBytes(dest / "file", "x");
    const CliArgs args{"--yes",
                       "--mode",
                       "spat4",
                       "--source",
                       pathArgument(source.path()),
                       "--dest",
                       pathArgument(dest / "file" / "odds")};
    const Result r = runCli(work.path(), args);
    EXPECT_EQ(r.status, 1);
    const std::string reason = japaneseSystemText(ERROR_PATH_NOT_FOUND);
    ASSERT_FALSE(reason.empty());
    EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
}
#else
TEST_F(CliFixture, SystemReasonsInTheUsersLanguage) {
    if (std::system("locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\\?8'") != 0)
        GTEST_SKIP() << "the ja_JP.UTF-8 locale is not generated here";
    guidelines(1);
    // A file stands where a folder above the destination would have to be,
    // so the folder cannot be created.
    test::writeBytes(dest / "file", "x");
    const CliArgs args{"--yes",
                       "--mode",
                       "spat4",
                       "--source",
                       pathArgument(source.path()),
                       "--dest",
                       pathArgument(dest / "file" / "odds")};
    const Result r = runCli(work.path(), args, {"LANG=ja_JP.UTF-8", "LC_ALL="});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ディレクトリではありません"), std::string::npos) << r.err;
}
#endif

// Japanese names, with blanks, in both folder arguments and in the current
// folder; the destination is made after Yes; a failure names its path.
TEST_F(CliFixture, JapaneseNamesInTheArgumentsTheCurrentFolderAndTheMessages) {
    const fs::path here = work / "作業 フォルダ";
    const fs::path from = source / "変換元";
    const fs::path to = dest / "変換先 ﾌｫﾙﾀﾞ";
    for (const fs::path& folder : {here, from, to})
        fs::create_directory(folder);
    test::writeBytes(from / "UY-1.pat", Guideline().bytes());

    const Result r =
        runCli(here, CliArgs{"--yes", "--mode", "spat4", "--source", pathArgument(from), "--dest",
                             pathArgument(to / u8"オッズ")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("変換しました。\n")) << r.out;
    EXPECT_TRUE(fs::exists(to / u8"オッズ" / "UY-A.JRA"));
    EXPECT_TRUE(fs::exists(here / "Kaisai.inf"));

    // An output name taken by a folder: the message names the file's path.
    const fs::path taken = to / u8"オッズ" / "UY-A.JRA";
    fs::remove(taken);
    fs::create_directory(taken);
    const Result failed =
        runCli(here, CliArgs{"--yes", "--mode", "spat4", "--source", pathArgument(from), "--dest",
                             pathArgument(to / u8"オッズ")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("ﾌｧｲﾙを作成できません。\n" + pathArgument(taken) + "\n"),
              std::string::npos)
        << failed.err;
}

TEST_F(CliFixture, GuidelinesOfAnotherDaySaySoInTheSummary) {
    guidelines(1, false, "20200101");
    const Result r = runCli(work.path(), CliArgs{"--mode", "spat4"} + folders());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.ends_with(" ms 投票要項の日付が今日ではありません (2020-01-01)\n")) << r.out;
}

TEST_F(CliFixture, ConvertsAndCreatesTheVenueRegistryButNotTheSettings) {
    guidelines(2);
    const Result r = runCli(work.path(), CliArgs{"--mode", "spat4"} + folders());
    EXPECT_EQ(r.status, 0) << r.err;
    // The completion message and a summary: meetings, files written and removed, time.
    EXPECT_TRUE(r.out.starts_with("変換しました。\n2場 (21,22) ﾌｧｲﾙ 2 (変更 2) 削除 0 ")) << r.out;
    EXPECT_TRUE(r.out.ends_with(" ms\n")) << r.out;
    EXPECT_TRUE(fs::exists(dest / "UY-A.JRA"));
    EXPECT_TRUE(fs::exists(dest / "UY-B.JRA"));
    EXPECT_TRUE(fs::exists(work / "Kaisai.inf"));
    EXPECT_FALSE(fs::exists(work / "QB57.ini"));
}

TEST_F(CliFixture, QuietVersionAndLog) {
    guidelines(1);
    const Result quiet =
        runCli(work.path(), CliArgs{"--quiet", "--log", "run.log", "--mode", "spat4"} + folders());
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "");
    const Result failed = runCli(
        work.path(), CliArgs{"--yes", "--quiet", "--log", "run.log", "--mode", "dnet"} + folders());
    EXPECT_EQ(failed.status, 1);
    // One CP932 line per run, the local time first.
    const Text log = decodeCp932(test::readBytes(work / "run.log"));
    ASSERT_EQ(std::count(log.begin(), log.end(), U'\n'), 2) << toUtf8(log);
    EXPECT_NE(log.find(U" 変換しました。 1場 (21) ﾌｧｲﾙ 1 (変更 1) 削除 0 "), Text::npos);
    EXPECT_NE(log.find(U" D-netの投票要項ではありません。\r\n"), Text::npos);
    EXPECT_EQ(runCli(work.path(), {"--version"}).out, "oddsconv-cli 1.05\n");
}

TEST_F(CliFixture, RefreshAsksNothingAndVenuesChooseTheMeetings) {
    guidelines(5);
    test::writeBytes(dest / "old.JRA", "x");
    const Result needsChoice =
        runCli(work.path(), CliArgs{"--refresh", "--mode", "spat4"} + folders());
    EXPECT_EQ(needsChoice.status, 1);
    EXPECT_NE(needsChoice.err.find("開催が4場以上あります。"), std::string::npos);
    EXPECT_TRUE(fs::exists(dest / "old.JRA")); // the old set stays

    for (const char* command : {"--refresh", "--yes"}) {
        SCOPED_TRACE(command);
        const Result r = runCli(
            work.path(), CliArgs{command, "--venues", "24,22", "--mode", "spat4"} + folders());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.out.starts_with("変換しました。\n2場 (24,22) ﾌｧｲﾙ 2")) << r.out;
        EXPECT_EQ(test::readBytes(dest / "UY-A.JRA").substr(58, 1), "1");
        EXPECT_FALSE(fs::exists(dest / "old.JRA"));
        EXPECT_FALSE(fs::exists(dest / "UY-C.JRA"));
    }
    const Result missing =
        runCli(work.path(), CliArgs{"--refresh", "--venues", "57", "--mode", "spat4"} + folders());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("開催地 57 の投票要項がありません。"), std::string::npos);
}

TEST_F(CliFixture, ModeAndFoldersComeFromTheSettingsFile) {
    guidelines(1, /*dnet=*/true);
    const std::string ini =
        "[FOLDER]\r\nSpatPath=/nowhere\r\nDnetPath=" + encodeCp932(source.text()) +
        "\r\nDnetConv=" + encodeCp932(dest.text()) + "\r\n[OPTION]\r\nProcess=2\r\n";
    test::writeBytes(work / "QB57.ini", ini);
    const Result r = runCli(work.path(), {});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dest / "UY-A.JRA"));
    EXPECT_EQ(test::readBytes(work / "QB57.ini"), ini);

    // The same settings with --mode spat4 take the SPAT4 folders.
    const Result spat = runCli(work.path(), {"--mode", "spat4"});
    EXPECT_EQ(spat.status, 1);
    EXPECT_EQ(spat.err, "変換元ﾌｫﾙﾀﾞが存在しません。\n");
}

TEST_F(CliFixture, QuestionsAreAnsweredNoWithoutATerminalAndYesWithYes) {
    guidelines(1);
    test::writeBytes(dest / "old.JRA", "x");
    const Result no = runCli(work.path(), CliArgs{"--mode", "spat4"} + folders());
    EXPECT_EQ(no.status, 1);
    EXPECT_NE(
        no.err.find(
            "既にPATﾌｧｲﾙが存在します。\n全てのPATﾌｧｲﾙを削除後、実行します。\nよろしいですか？"),
        std::string::npos);
    EXPECT_TRUE(fs::exists(dest / "old.JRA"));

    const Result yes = runCli(work.path(), CliArgs{"--mode", "spat4", "--yes"} + folders());
    EXPECT_EQ(yes.status, 0);
    EXPECT_FALSE(fs::exists(dest / "old.JRA"));
}

TEST_F(CliFixture, MoreThanThreeMeetingsNeedASelection) {
    guidelines(5);
    const Result none = runCli(work.path(), CliArgs{"--mode", "spat4"} + folders());
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("[ 21 ]  公営"), std::string::npos);
    EXPECT_FALSE(fs::exists(dest / "UY-A.JRA"));

    for (const char* select : {"1,2,3,4", "7", "0"}) {
        const Result bad =
            runCli(work.path(), CliArgs{"--mode", "spat4", "--select", select} + folders());
        EXPECT_EQ(bad.status, 1) << select;
        EXPECT_FALSE(fs::exists(dest / "UY-A.JRA")) << select;
    }
    EXPECT_NE(runCli(work.path(), CliArgs{"--mode", "spat4", "--select", "1,2,3,4"} + folders())
                  .err.find("変換する開催を３場まで選択してください。"),
              std::string::npos);

    // Registered names tell the meetings apart in the files' venue labels.
    test::writeBytes(work / "Kaisai.inf",
                     encodeCp932(U"[開催情報]\r\n22=浦和\r\n24=大井\r\n25=川崎\r\n"));
    const Result chosen =
        runCli(work.path(), CliArgs{"--mode", "spat4", "--select", "5,2,4"} + folders());
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    // Converted in list order: lines 2, 4, 5 to A, B, C.
    EXPECT_EQ(test::readBytes(dest / "UY-A.JRA").substr(93, 4), encodeCp932(U"浦和"));
    EXPECT_EQ(test::readBytes(dest / "UY-B.JRA").substr(93, 4), encodeCp932(U"大井"));
    EXPECT_EQ(test::readBytes(dest / "UY-C.JRA").substr(93, 4), encodeCp932(U"川崎"));
}

// The folders as the window saves them at its close, 𠮷 and emoji in their
// names (QB57.ini turns UTF-16), are the ones used after a restart; a
// Kaisai.inf that Notepad saved as "Unicode" gives the venue labels. Neither
// file changes.
TEST_F(CliFixture, SavedFoldersOutsideShiftJisAndUtf16ProfileFiles) {
    const fs::path from = source / "𠮷田 😀";
    const fs::path to = dest / "オッズ 🏇";
    fs::create_directory(from);
    Guideline g;
    g.venue = "35";
    test::writeBytes(from / "UY-1.pat", g.bytes());
    ASSERT_TRUE(saveSettings(work / "QB57.ini", {test::textOf(from), test::textOf(to), U"", U""},
                             ConvertMode::Spat4));
    const std::string ini = test::readBytes(work / "QB57.ini");
    ASSERT_TRUE(ini.starts_with(kUtf16LeMark));
    const std::string kaisai =
        std::string(kUtf16LeMark) +
        utf16Bytes(toUtf16(U"[開催情報]\r\n35=盛岡\r\n"), ProfileEncoding::Utf16Le);
    test::writeBytes(work / "Kaisai.inf", kaisai);

    const Result r = runCli(work.path(), {"--yes"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::readBytes(to / "UY-A.JRA").substr(93, 4), encodeCp932(U"盛岡"));
    EXPECT_EQ(test::readBytes(work / "QB57.ini"), ini);
    EXPECT_EQ(test::readBytes(work / "Kaisai.inf"), kaisai);
}

} // namespace
} // namespace oddsconv
