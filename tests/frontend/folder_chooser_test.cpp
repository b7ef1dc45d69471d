/*
 * Checks how a folder dialog matches folders to drives, reopens folders when the drive changes,
 * and builds the lines of its directory list. The chooser tests run FolderChooserLogic on a fake
 * list that opens only the folders named to it, so an unreadable drive needs no hardware; the
 * listing test reads a temporary folder on disk. Each chooser test calls load first, as it sets
 * the folder and drive from which folderOpened and changeDrive go on.
 */
#include "frontend/directory_lines.hpp"
#include "frontend/folder_chooser.hpp"

#include "engine/test_support.hpp"

#include <gtest/gtest.h>

#include <set>

namespace oddsconv {
namespace {

using test::TempFolder;

TEST(DriveOf, TheLongestRootThatHoldsTheFolderByWholeNames) {
    const std::vector<Text> drives = {U"/", U"/home", U"/home/user/usb", U"/media/a"};
    struct Case {
        Text folder;
        std::optional<Text> drive;
    };
    // Three roots hold /home/user/usb/x (/, /home and /home/user/usb) and the longest wins.
    // /homework starts with the letters of /home but is not below it, so only / is left.
    const Case cases[] = {
        {U"/home/user/usb/x", U"/home/user/usb"},
        {U"/home/user", U"/home"},
        {U"/homework", U"/"},
        {U"/media/a", U"/media/a"},
        {U"/", U"/"},
        {U"relative", std::nullopt}, // held by none
    };
    for (const Case& c : cases)
        EXPECT_EQ(driveOf(c.folder, drives), c.drive) << toUtf8(c.folder);
    EXPECT_EQ(driveOf(U"/x", {}), std::nullopt);
#ifdef _WIN32
    const std::vector<Text> letters = {U"A:\\", U"C:\\", U"D:\\"};
    // Letter case does not count on Windows, and the answer is spelled as in the drive list: c:
    // gives C:\. A network share lies under no drive letter.
    EXPECT_EQ(driveOf(U"c:\\Users\\me", letters), U"C:\\");
    EXPECT_EQ(driveOf(U"D:\\", letters), U"D:\\");
    EXPECT_EQ(driveOf(U"\\\\server\\share", letters), std::nullopt);
#endif
}

// A directory list that can open only the folders it is given.
struct FakeList {
    // Compared as exact text; opening any other folder fails, as on a drive without a medium.
    std::set<Text> readable;
    // The folder now shown. A failed opening leaves it as it was.
    Text path;
    // Successful openings only, in order; a refused folder leaves no entry.
    std::vector<Text> opened;

    // The function returned keeps a pointer to this list, so the list must outlive the logic that
    // is given it; the tests declare it first.
    FolderChooserLogic::OpenFolder opener() {
        return [this](TextView folder) -> std::optional<Text> {
            if (!readable.contains(Text(folder)))
                return std::nullopt;
            path = Text(folder);
            opened.push_back(path);
            return path;
        };
    }
};

TEST(FolderChooserLogic, LoadsTheFieldsFolderOrElseTheCurrentFolderOnItsOwnDrive) {
    TempFolder folder;
    const Text here = folder.text();
    const Text existing = test::textOf(folder / "odds");
    std::filesystem::create_directories(folder / "odds");
    const Text root = test::textOf(folder.path().root_path());
    FakeList list;
    list.readable = {here, existing};
    // The field's folder lies on a drive of its own, the current folder not.
    FolderChooserLogic logic({U"elsewhere", root, existing}, list.opener());

    // Both root and existing hold this folder; existing is the longer, hence index 2.
    logic.load(existing, here);
    EXPECT_EQ(list.path, existing);
    EXPECT_EQ(logic.previousDrive(), existing); // the drive of the folder listed
    EXPECT_EQ(logic.shownDriveIndex(), std::size_t{2});

    // Each of these fields falls back to the current folder. The last one shares its opening
    // letters with the drive at index 2, yet the drive shown must go back to 1.
    for (const Text& field : {Text(), here + U"-missing", existing + U"-gone"}) {
        // Cleared so that a load that opens nothing cannot pass on the folder left by the round
        // before.
        list.path.clear();
        logic.load(field, here);
        EXPECT_EQ(list.path, here) << toUtf8(field);
        EXPECT_EQ(logic.shownDriveIndex(), std::size_t{1});
    }

    // A folder that no drive of the list holds shows no drive.
    FolderChooserLogic none({U"elsewhere"}, list.opener());
    none.load(U"", here);
    EXPECT_EQ(list.path, here);
    EXPECT_EQ(none.previousDrive(), U"");
    EXPECT_EQ(none.shownDriveIndex(), std::nullopt);
}

TEST(FolderChooserLogic, TheDriveFollowsTheFoldersTheUserOpens) {
    FakeList list;
    list.readable = {U"/", U"/work", U"/mnt", U"/mnt/usb", U"/mnt/usb/odds"};
    FolderChooserLogic logic({U"/", U"/mnt/usb"}, list.opener());
    logic.load(U"", U"/work");
    ASSERT_EQ(logic.shownDriveIndex(), std::size_t{0});
    struct Step {
        Text opened; // by a double-click or Enter in the directory list
        std::size_t drive;
    };
    // The order matters: /mnt/usb/odds is the last folder opened on drive 1, and the steps end on
    // drive 0, so picking drive 1 afterwards is a real change.
    const Step steps[] = {
        {U"/mnt", 0}, {U"/mnt/usb", 1}, {U"/mnt/usb/odds", 1}, {U"/", 0}, {U"/work", 0}};
    for (const Step& step : steps) {
        logic.folderOpened(step.opened);
        EXPECT_EQ(logic.shownDriveIndex(), step.drive) << toUtf8(step.opened);
    }
    // A drive picked again opens the folder last open there.
    logic.changeDrive(1);
    EXPECT_EQ(list.path, U"/mnt/usb/odds");
}

TEST(DirectoryLines, EnterOpensTheHighlightedLineUnlessItIsTheOpenFolder) {
    DirectoryListing listing;
    listing.path = U"/work";
    listing.lines = {{U"/", U"/", 0, true},
                     {U"work", U"/work", 1, true},
                     {U"a", U"/work/a", 2, false},
                     {U"b", U"/work/b", 2, false}};
    listing.openLine = 1;
    const struct {
        std::optional<std::size_t> highlighted;
        std::optional<std::size_t> opens;
    } cases[] = {
        {0, 0}, {2, 2}, {3, 3}, {1, std::nullopt}, {4, std::nullopt}, {std::nullopt, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(lineEnterOpens(listing, c.highlighted), c.opens)
            << ::testing::PrintToString(c.highlighted);
}

TEST(FolderChooserLogic, ADriveThatCannotBeReadIsSetBackToTheDriveBeforeWithItsFolder) {
    FakeList list;
    list.readable = {U"/", U"/work", U"/work/odds", U"/mnt/usb"};
    FolderChooserLogic logic({U"/", U"/mnt/cd", U"/mnt/usb"}, list.opener());
    logic.load(U"", U"/work");
    // Forgets the opening made by load, so that the check below counts only what changeDrive
    // opens.
    list.opened.clear();
    logic.folderOpened(U"/work/odds"); // a double-click in the list
    // folderOpened reports a folder the list has already opened and lists nothing itself, so the
    // fake's path is moved by hand.
    list.path = U"/work/odds";

    logic.changeDrive(1); // no medium
    EXPECT_EQ(logic.previousDrive(), U"/");
    EXPECT_EQ(logic.shownDriveIndex(), std::size_t{0});
    EXPECT_EQ(list.path, U"/work/odds"); // opened again, the folder last open there
    EXPECT_EQ(list.opened, std::vector<Text>{U"/work/odds"});

    logic.changeDrive(2); // readable: opens at its root the first time
    EXPECT_EQ(logic.previousDrive(), U"/mnt/usb");
    EXPECT_EQ(list.path, U"/mnt/usb");

    logic.changeDrive(0); // back: the folder last open on that drive
    EXPECT_EQ(list.path, U"/work/odds");
    logic.changeDrive(7); // no such line: nothing happens
    EXPECT_EQ(logic.previousDrive(), U"/");

    // The drive shown picked again (the list opened and closed): the list
    // keeps its folder and nothing is listed again.
    list.opened.clear();
    logic.changeDrive(0);
    EXPECT_TRUE(list.opened.empty());
    EXPECT_EQ(list.path, U"/work/odds");
}

TEST(FolderChooserLogic, ACurrentFolderThatCannotBeListedOpensTheFirstDriveThatCan) {
    FakeList list;
    // Both of these could open; /mnt/usb is taken because it comes first in the drive list, after
    // /mnt/cd has failed.
    list.readable = {U"/mnt/usb", U"/"};
    FolderChooserLogic logic({U"/mnt/cd", U"/mnt/usb", U"/"}, list.opener());
    for (const Text& current : {Text(), Text(U"/gone")}) {
        list.path.clear();
        logic.load(U"", current);
        EXPECT_EQ(list.path, U"/mnt/usb") << toUtf8(current);
        EXPECT_EQ(logic.shownDriveIndex(), std::size_t{1});
    }
}

TEST(DirectoryLines, AncestorsTheOpenFolderAndItsSubfoldersInListingOrder) {
    TempFolder folder;
    // c/inner lies two levels down and must not appear: only direct subfolders get a line.
    for (const char* name : {"b", "A", "c/inner"})
        std::filesystem::create_directories(folder / name);
    test::writeBytes(folder / "file.txt", "x");

    // The detour through c must be resolved, so that path and the open line name the folder
    // itself.
    const auto listing = listDirectory(folder.text() + U"/c/..");
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->path, folder.text());
    const DirectoryLine& open = listing->lines.at(listing->openLine);
    EXPECT_EQ(open.folder, folder.text());
    EXPECT_TRUE(open.open);
    EXPECT_EQ(listing->lines.front().depth, 0);
    EXPECT_EQ(listing->lines.front().folder, test::textOf(folder.path().root_path()));

    // Every ancestor's line stands one level above the next.
    for (std::size_t i = 0; i <= listing->openLine; ++i) {
        // Ancestors run from the root down, so a line's index equals its depth up to and including
        // the open folder.
        EXPECT_EQ(listing->lines[i].depth, static_cast<int>(i));
        EXPECT_TRUE(listing->lines[i].open);
    }
    std::vector<Text> below;
    for (std::size_t i = listing->openLine + 1; i < listing->lines.size(); ++i) {
        EXPECT_EQ(listing->lines[i].depth, open.depth + 1);
        EXPECT_FALSE(listing->lines[i].open);
        below.push_back(listing->lines[i].name);
    }
    // Sorted by name: A comes first though b was created before it.
    EXPECT_EQ(below, (std::vector<Text>{U"A", U"b", U"c"})); // files are not listed
    EXPECT_EQ(listing->lines.back().folder, test::textOf(folder / "c"));

    // A missing folder and a plain file both give no listing at all, rather than an empty one.
    EXPECT_FALSE(listDirectory(folder.text() + U"/no-such-folder"));
    EXPECT_FALSE(listDirectory(test::textOf(folder / "file.txt")));
}

} // namespace
} // namespace oddsconv
