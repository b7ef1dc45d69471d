/*
 * Exercises the file system layer on real temporary folders: matching and listing names, removing
 * entries, writing atomically, reading whole files and finding a name regardless of case. Each
 * test makes its own folders, so no state passes between tests. Listing order matters beyond the
 * listing itself, because a lookup with several matches returns the first in that order.
 */
#include "engine/file_service.hpp"
#include "engine/file_system.hpp"

#include "test_support.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

using test::TempFolder;

// The pattern has to cover the whole name, so "UY-1.pat.bak" fails although it starts with a
// match. "*" may stand for nothing, as in "UY-.pat", while "?" needs exactly one character.
TEST(FileService, WildcardMatchIgnoresCase) {
    struct Case {
        Text pattern;
        Text name;
        bool match;
    };
    const Case cases[] = {
        {U"UY-*.pat", U"UY-1.pat", true},
        {U"UY-*.pat", U"uy-1.PAT", true},
        {U"UY-*.pat", U"UY-.pat", true},
        {U"UY-*.pat", U"UY1.pat", false},
        {U"UY-*.pat", U"UY-1.pat.bak", false},
        {U"*.pat", U"zo0512.pat", true},
        {U"*.pat", U"x.patt", false},
        {U"*.jra", U"OLD.JRA", true},
        {U"*.jra", U"a.jra.txt", false},
        {U"*.jra", U".jra", true},
        {U"*.pat", U"名古屋.PAT", true},
        {U"a?c", U"abc", true},
        {U"a?c", U"ac", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match)
            << toUtf8(c.pattern) << " " << toUtf8(c.name);
}

TEST(FileService, ListsFilesInFolderOrder) {
    TempFolder folder;
    for (const char* name : {"b.pat", "A.pat", "_x.pat", "UY-10.pat", "UY-2.pat", "c.txt"})
        test::writeBytes(folder / name, "x");
#ifndef _WIN32
    // Names that differ in letter case only, which a Windows folder cannot hold.
    test::writeBytes(folder / "a.PAT", "x");
#endif
    // The folder's name fits the pattern, so only its type keeps it out of the list.
    std::filesystem::create_directory(folder / "dir.pat");
    const auto names = systemFileSystem().listFiles(folder.path(), U"*.pat");
    ASSERT_TRUE(names);
    // By upper-case form ("_" sorts after the letters there), ties by exact name.
    std::vector<Text> expected{U"A.pat", U"a.PAT", U"b.pat", U"UY-10.pat", U"UY-2.pat", U"_x.pat"};
#ifdef _WIN32
    // The file was not created on Windows, so it must not be expected there. Digits compare one by
    // one, which puts UY-10 before UY-2.
    std::erase(expected, U"a.PAT");
#endif
    EXPECT_EQ(*names, expected);
}

TEST(FileService, RemovableEntriesAreFilesAndLinksNeverFolders) {
    TempFolder folder;
    // The link targets live in a second folder, so they can be checked after everything listed in
    // the first has been removed.
    TempFolder elsewhere;
    test::writeBytes(elsewhere / "target.jra", "keep");
    test::writeBytes(folder / "old.JRA", "x");
    std::filesystem::create_directory(folder / "sub.jra");
#ifdef _WIN32
    // Wine makes no symbolic links (Windows makes them only with a privilege).
    const std::vector<Text> expected{U"old.JRA"};
#else
    std::filesystem::create_symlink(elsewhere / "target.jra", folder / "link.jra");
    // A link to a folder counts as a link and is listed, while the real folder sub.jra is not.
    std::filesystem::create_symlink(elsewhere.path(), folder / "dirlink.jra");
    const std::vector<Text> expected{U"dirlink.jra", U"link.jra", U"old.JRA"};
#endif
    const auto names = systemFileSystem().listRemovable(folder.path(), U"*.jra");
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, expected);
    for (const Text& name : *names)
        ASSERT_TRUE(systemFileSystem().removeFile(folder.path() / toPath(name)));
    // Removing a link must take away the link alone. Had it been followed, the target file would
    // be gone.
    EXPECT_EQ(test::readBytes(elsewhere / "target.jra"), "keep");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sub.jra"));
}

TEST(FileService, AtomicWriteReplacesAndLeavesNoTemporary) {
    TempFolder folder;
    const auto target = folder / "UY-A.JRA";
    test::writeBytes(target, "old");
    ASSERT_TRUE(systemFileSystem().writeFileAtomically(target, "new"));
    EXPECT_EQ(test::readBytes(target), "new");

    // A folder in the way: the write fails and nothing is left behind.
    std::filesystem::create_directory(folder / "ZO-111.JRA");
    const auto failed = systemFileSystem().writeFileAtomically(folder / "ZO-111.JRA", "x");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().action, FileAction::Create);
    // The two entries are UY-A.JRA and the folder ZO-111.JRA. A temporary file left by either
    // write would make three.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 2);

    // A missing folder.
    EXPECT_FALSE(systemFileSystem().writeFileAtomically(folder / "missing" / "x.JRA", "x"));
}

TEST(FileService, ReadFailuresAreReported) {
    TempFolder folder;
    const auto missing = systemFileSystem().readWholeFile(folder / "none.pat");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, std::errc::no_such_file_or_directory);
    // On Linux a folder can be opened for reading and only the read itself fails, so checking the
    // open alone would miss this case.
    std::filesystem::create_directory(folder / "dir.pat");
    EXPECT_FALSE(systemFileSystem().readWholeFile(folder / "dir.pat"));
    // The length is given because a string built from the bare literal would stop at the zero byte
    // and hold just "a".
    test::writeBytes(folder / "ok.pat", std::string("a\0b", 3));
    EXPECT_EQ(systemFileSystem().readWholeFile(folder / "ok.pat").value(), std::string("a\0b", 3));
}

TEST(FileService, FolderExists) {
    TempFolder folder;
    test::writeBytes(folder / "file", "x");
    const FileSystem& files = systemFileSystem();
    EXPECT_TRUE(files.folderExists(folder.text()));
    EXPECT_FALSE(files.folderExists(pathText(folder / "file")));
    EXPECT_FALSE(files.folderExists(pathText(folder / "none")));
    // Empty text must not be taken for the current folder.
    EXPECT_FALSE(files.folderExists(U""));
}

} // namespace
} // namespace oddsconv

namespace oddsconv {
namespace {

TEST(FileService, FindIgnoringCaseInAListing) {
    std::vector<Text> listing{U"de01.pat",   U"JO2601.pat", U"jo2602.PAT",
                              U"Jo2602.pat", U"UO2601.pat", U"zo01.pat"};
    // Sorting puts Jo2602.pat before jo2602.PAT: their upper-case forms are equal, and "J" comes
    // before "j" in the exact comparison. The lookup for JO2602.pat below depends on this.
    std::sort(listing.begin(), listing.end(),
              [](const Text& a, const Text& b) { return listsBefore(a, b); });
    EXPECT_EQ(findIgnoringCase(listing, U"JO2601.pat"), U"JO2601.pat");
    // The result is the spelling in the listing, not the one asked for, so it can be used to open
    // the file where case matters.
    EXPECT_EQ(findIgnoringCase(listing, U"jo2601.PAT"), U"JO2601.pat");
    // Of two names that differ only in case, the first in listing order.
    EXPECT_EQ(findIgnoringCase(listing, U"JO2602.pat"), U"Jo2602.pat");
    EXPECT_EQ(findIgnoringCase(listing, U"JO2603.pat"), std::nullopt);
    // The start of a listed name is not enough, the whole name has to agree.
    EXPECT_EQ(findIgnoringCase(listing, U"JO260.pat"), std::nullopt);
    EXPECT_EQ(findIgnoringCase({}, U"x"), std::nullopt);
}

} // namespace
} // namespace oddsconv
