// What a run does when the file system fails under it: every failure is one
// message naming the file and the system's reason, the run ends, no partial or
// temporary file is left, and the source folder is never written.
#include "engine/conversion_run.hpp"

#include "test_support.hpp"
#include "tools/sample_data.hpp"

#include <gtest/gtest.h>

#include <map>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using test::ScriptedInterface;
using test::TempFolder;

// Every file under a folder with its bytes, by relative path.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = test::readBytes(entry.path());
    }
    return files;
}

bool holdsTemporaryFile(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().ends_with(".tmp"))
            return true;
    }
    return false;
}

// A file system that runs an action just before one chosen file is read.
class FileSystemWithHook : public SystemFileSystem {
public:
    std::string readTrigger; // file name prefix
    std::function<void(const fs::path&)> beforeRead;

    std::expected<std::string, FileError> readWholeFile(const fs::path& path) const override {
        if (beforeRead && path.filename().string().starts_with(readTrigger))
            beforeRead(path);
        return SystemFileSystem::readWholeFile(path);
    }
};

// A user interface whose meeting choice runs an action first, in the middle of
// the run: the guideline files are read, nothing is written yet.
class InterfaceWithChoiceHook : public ScriptedInterface {
public:
    std::function<void()> duringChoice;
    std::optional<std::vector<int>> chooseMeetings(const std::vector<Text>& lines) override {
        if (duringChoice)
            duringChoice();
        return ScriptedInterface::chooseMeetings(lines);
    }
};

struct FailureFixture : ::testing::Test {
    TempFolder root;
    fs::path source = root / "source";
    fs::path dest = root / "dest";
    FileSystemWithHook files;
    ConversionRun run{builtInVenues(), files};
    InterfaceWithChoiceHook ui;

    void SetUp() override { run.setControl(test::instantControl()); }

    void sampleFolder(int meetings, sample::Layout layout = sample::Layout::Spat4) {
        sample::Options options;
        options.layout = layout;
        options.meetings = meetings;
        options.races = 3;
        ASSERT_TRUE(sample::writeSampleFolder(source, options));
        fs::create_directories(dest);
        run.setConvertMode(layout == sample::Layout::Spat4 ? ConvertMode::Spat4
                                                           : ConvertMode::Dnet);
        run.setSourceFolder(fromUtf8(source.string()));
        run.setDestFolder(fromUtf8(dest.string()));
    }
    // The one message of a failed run.
    Text failure() const {
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages.empty() || ui.messages.back().icon == MessageIcon::Error);
        return ui.lastMessage();
    }
};

bool contains(const Text& text, TextView part) {
    return text.find(part) != Text::npos;
}

// A destination that the user removes while the run is at the selection is
// made again when the set goes in place.
TEST_F(FailureFixture, DestinationRemovedDuringTheRunIsMadeAgain) {
    sampleFolder(4);
    ui.choiceAnswer = std::vector<int>{0, 1, 2};
    ui.duringChoice = [&] { fs::remove_all(dest); };
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Converted) << toUtf8(ui.lastMessage());
    EXPECT_TRUE(fs::exists(dest / "UY-C.JRA"));
    EXPECT_FALSE(holdsTemporaryFile(dest));
}

TEST_F(FailureFixture, DestinationMadeReadOnlyDuringTheRun) {
    sampleFolder(4);
    ui.choiceAnswer = std::vector<int>{3};
    std::optional<test::ImmutableGuard> locked;
    ui.duringChoice = [&] { locked.emplace(dest); };
    const RunOutcome outcome = run.runConversion(ui);
    if (!locked->set())
        GTEST_SKIP() << "no immutable flag for folders on this file system";
    EXPECT_NE(outcome, RunOutcome::Converted);
    EXPECT_TRUE(failure().starts_with(U"ﾌｧｲﾙを作成できません。\r\n"));
    EXPECT_TRUE(fs::is_empty(dest));
}

TEST_F(FailureFixture, OutputNameTakenByAFolderStopsTheScanAndSaysWhatWasWritten) {
    sampleFolder(1);
    // A folder named like an output file is no old output: it stays, and the
    // race file cannot be written in its place.
    fs::create_directory(dest / "ZO-112.JRA");
    EXPECT_NE(run.runConversion(ui), RunOutcome::Converted);
    const Text message = failure();
    EXPECT_TRUE(message.starts_with(U"ﾌｧｲﾙを作成できません。\r\n"));
    EXPECT_TRUE(contains(message, U"ZO-112.JRA"));
    // UY-A and the files of race 1 came before it in the listing.
    EXPECT_FALSE(contains(message, U"(作成済みﾌｧｲﾙ: 0)"));
    EXPECT_TRUE(fs::is_directory(dest / "ZO-112.JRA"));
    EXPECT_FALSE(holdsTemporaryFile(dest));
}

TEST_F(FailureFixture, SourceFileThatVanishesAfterTheListing) {
    sampleFolder(1);
    files.readTrigger = "ZO";
    files.beforeRead = [](const fs::path& path) { fs::remove(path); };
    EXPECT_NE(run.runConversion(ui), RunOutcome::Converted);
    const Text message = failure();
    EXPECT_TRUE(message.starts_with(U"ﾌｧｲﾙを読み込めません。\r\n"));
    EXPECT_TRUE(contains(message, U"ZO"));
    // The system's own words for a missing file.
    const auto read = platform::readFileBytes(source / "ZO-gone.pat");
    ASSERT_FALSE(read);
    EXPECT_TRUE(contains(message, platform::systemReason(read.error())));
}

TEST_F(FailureFixture, SourceFileThatCannotBeRead) {
    sampleFolder(1);
    // Reading this file fails even for root.
    const test::UnreadableFile unreadable(source / "DE9999.pat");
    ASSERT_TRUE(unreadable.made());
    EXPECT_NE(run.runConversion(ui), RunOutcome::Converted);
    const Text message = failure();
    EXPECT_TRUE(message.starts_with(U"ﾌｧｲﾙを読み込めません。\r\n"));
    EXPECT_TRUE(contains(message, U"DE9999.pat"));
}

TEST_F(FailureFixture, EmptyOddsFileIsReportedNotPassedOver) {
    sampleFolder(1);
    for (const char* name : {"DE0000.pat", "UO0000.pat", "ZO0000.pat"}) {
        test::writeBytes(source / name, "");
        ui = InterfaceWithChoiceHook();
        EXPECT_NE(run.runConversion(ui), RunOutcome::Converted) << name;
        const Text message = failure();
        EXPECT_TRUE(message.starts_with(U"ﾌｧｲﾙが空です。\r\n")) << name;
        EXPECT_TRUE(contains(message, fromUtf8(name)));
        fs::remove(source / name);
    }
    // An empty guideline file is refused as a guideline.
    test::writeBytes(source / "UY-0.pat", "");
    ui = InterfaceWithChoiceHook();
    EXPECT_NE(run.runConversion(ui), RunOutcome::Converted);
    EXPECT_EQ(failure(), U"投票要項識別子エラー");
}

#ifndef _WIN32
// Linux only, both: Wine makes no symbolic links (Windows makes them only
// with a privilege), and Windows has no file-size limit to fill a disk with.

TEST_F(FailureFixture, OldOutputLinksAreRemovedAsLinks) {
    sampleFolder(1);
    TempFolder elsewhere;
    test::writeBytes(elsewhere / "viewer.jra", "keep");
    fs::create_symlink(elsewhere / "viewer.jra", dest / "UY-A.JRA");
    fs::create_symlink(elsewhere.path(), dest / "folder.jra");
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Converted);
    EXPECT_EQ(test::readBytes(elsewhere / "viewer.jra"), "keep");
    EXPECT_FALSE(fs::is_symlink(dest / "UY-A.JRA"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dest / "folder.jra")));
    EXPECT_TRUE(fs::is_directory(elsewhere.path()));
}

TEST_F(FailureFixture, FullDiskLeavesNoPartialFile) {
    sampleFolder(1);
    {
        // Meeting files (149 bytes) fit; the 829-byte ZO records do not.
        test::FileSizeLimit limit(400);
        EXPECT_NE(run.runConversion(ui), RunOutcome::Converted);
    }
    const Text message = failure();
    EXPECT_TRUE(message.starts_with(U"ﾌｧｲﾙを作成できません。\r\n"));
    EXPECT_TRUE(
        contains(message, fromUtf8(std::make_error_code(std::errc::file_too_large).message())));
    EXPECT_FALSE(holdsTemporaryFile(dest));
    for (const auto& [name, bytes] : snapshot(dest)) {
        EXPECT_TRUE(bytes.ends_with("\r\n")) << name;
        EXPECT_FALSE(name.starts_with("ZO")) << name;
    }
}
#endif

TEST_F(FailureFixture, SourceIsNeverWritten) {
    for (sample::Layout layout : {sample::Layout::Spat4, sample::Layout::Dnet}) {
        fs::remove_all(source);
        sampleFolder(2, layout);
        const auto before = snapshot(source);
        std::vector<std::unique_ptr<test::ImmutableGuard>> locks;
        for (const auto& [name, bytes] : before)
            locks.push_back(std::make_unique<test::ImmutableGuard>(source / name));
        locks.push_back(std::make_unique<test::ImmutableGuard>(source));
        ui = InterfaceWithChoiceHook();
        EXPECT_EQ(run.runConversion(ui), RunOutcome::Converted) << toUtf8(ui.lastMessage());
        EXPECT_EQ(ui.lastMessage(), U"変換しました。");
        locks.clear();
        EXPECT_EQ(snapshot(source), before);
    }
}

// Wide odds come from a JO file whose name differs in letter case, as a
// Windows folder finds it; without the JO file the pairs carry "     0".
TEST_F(FailureFixture, JoCompanionInAnyLetterCase) {
    sampleFolder(1);
    for (const auto& entry : fs::directory_iterator(source)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("JO"))
            fs::rename(entry.path(), source / ("jo" + name.substr(2, 4) + ".PAT"));
    }
    fs::remove(source / "jo2602.PAT");
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Converted) << toUtf8(ui.lastMessage());
    const std::string withJo = test::readBytes(dest / "UO-111.JRA");
    const std::string withoutJo = test::readBytes(dest / "UO-112.JRA");
    // The first pair element: "00", " 1", "-", " 2", quinella, low, high.
    EXPECT_NE(withJo.substr(144 + 13, 12), "     0     0");
    EXPECT_EQ(withoutJo.substr(144 + 13, 12), "     0     0");
}

TEST_F(FailureFixture, JapaneseBlankAndLongFolderNames) {
    std::string deep = "変換元 フォルダ";
    for (int i = 0; i < 12; ++i)
        deep += "/サブ フォルダ 名前" + std::to_string(i);
    source = root / deep;
    dest = root / ("変換先 ﾌｫﾙﾀﾞ/" + deep);
    ASSERT_GT(dest.string().size(), 300u);
    sampleFolder(1);
    EXPECT_EQ(run.runConversion(ui), RunOutcome::Converted) << toUtf8(ui.lastMessage());
    EXPECT_TRUE(fs::exists(dest / "UY-A.JRA"));
    EXPECT_TRUE(fs::exists(dest / "ZO-111.JRA"));
}

} // namespace
} // namespace oddsconv
