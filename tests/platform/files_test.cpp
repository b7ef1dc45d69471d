// The file layer's promises that hold on every system: names in any script
// survive the way through paths, listings and back; the atomic replace leaves
// the new file or the old one and never a temporary file.
#include "platform/files.hpp"
#include "support/files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace oddsconv::platform {
namespace {

namespace fs = std::filesystem;

std::vector<Text> namesIn(const fs::path& folder) {
    auto entries = listFolder(folder);
    EXPECT_TRUE(entries.has_value());
    std::vector<Text> names;
    for (const FolderEntry& entry : entries.value_or(std::vector<FolderEntry>{}))
        names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, JapaneseNamesThroughPathsListingsAndBack) {
    test::TempFolder root;
    const Text folderName = U"変換元 ﾌｫﾙﾀﾞ";
    const Text fileName = U"ＵＹ－１ オッズ.pat";
    const fs::path folder = root.path() / pathFromText(folderName);
    ASSERT_TRUE(makeFolder(folder));
    EXPECT_EQ(textOfPath(folder).substr(root.text().size() + 1), folderName);
    const fs::path file = folder / pathFromText(fileName);
    ASSERT_TRUE(replaceFileBytes(file, "bytes"));

    EXPECT_EQ(namesIn(root.path()), std::vector<Text>{folderName});
    const auto entries = listFolder(folder);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().name, fileName);
    EXPECT_FALSE(entries->front().isLink);
    EXPECT_EQ(entries->front().target, EntryKind::File);

    EXPECT_EQ(entryKind(folder), EntryKind::Folder);
    EXPECT_EQ(entryKind(file), EntryKind::File);
    EXPECT_EQ(readFileBytes(folder / pathFromText(entries->front().name)), "bytes");
    ASSERT_TRUE(removeFile(file));
    EXPECT_EQ(entryKind(file), EntryKind::Missing);
}

TEST(Files, NamesThatAreNoValidTextSurviveTheRoundTrip) {
    // An escaped byte (a Linux name that is no UTF-8) comes back as it went
    // in, and so does any lone surrogate (a Windows name that is no UTF-16).
    std::vector<Text> names{{U'a', char32_t{0xDCE9}, U'b'}};
#ifdef _WIN32
    names.push_back({char32_t{0xD800}, U'.', U'x'});
#endif
    for (const Text& name : names)
        EXPECT_EQ(textOfPath(pathFromText(name)), name);
}

TEST(Files, WhatAPathNames) {
    test::TempFolder root;
    test::writeBytes(root / "file", "x");
    EXPECT_EQ(entryKind(root.path()), EntryKind::Folder);
    EXPECT_EQ(entryKind(root / "file"), EntryKind::File);
    EXPECT_EQ(entryKind(root / "missing"), EntryKind::Missing);
    EXPECT_EQ(entryKind(root / "missing" / "below"), EntryKind::Missing);
    // A file where a folder should be.
    EXPECT_EQ(entryKind(root / "file" / "below"), EntryKind::Missing);
    EXPECT_EQ(namesIn(root.path()), std::vector<Text>{U"file"});
    EXPECT_FALSE(listFolder(root / "missing"));
    EXPECT_FALSE(listFolder(root / "file"));
}

TEST(Files, ReplaceLeavesTheNewFileOrTheOldOneAndNoTemporary) {
    test::TempFolder root;
    const fs::path target = root / "UY-A.JRA";
    ASSERT_TRUE(replaceFileBytes(target, "old"));
    ASSERT_TRUE(replaceFileBytes(target, std::string(200000, 'n')));
    EXPECT_EQ(readFileBytes(target), std::string(200000, 'n'));
    ASSERT_TRUE(replaceFileBytes(target, ""));
    EXPECT_EQ(readFileBytes(target), "");
    EXPECT_EQ(namesIn(root.path()), std::vector<Text>{U"UY-A.JRA"});

    // A folder in the way: the replace fails and leaves nothing behind.
    ASSERT_TRUE(makeFolder(root / "taken"));
    EXPECT_FALSE(replaceFileBytes(root / "taken", "x"));
    EXPECT_EQ(entryKind(root / "taken"), EntryKind::Folder);
    // No folder to write into.
    EXPECT_FALSE(replaceFileBytes(root / "missing" / "x", "x"));
    EXPECT_EQ(namesIn(root.path()), (std::vector<Text>{U"UY-A.JRA", U"taken"}));
}

TEST(Files, RemoveTakesFilesOnlyAndMakeFolderOneLevel) {
    test::TempFolder root;
    ASSERT_TRUE(makeFolder(root / "folder"));
    EXPECT_FALSE(makeFolder(root / "folder"));
    EXPECT_FALSE(removeFile(root / "folder"));
    EXPECT_EQ(entryKind(root / "folder"), EntryKind::Folder);
    EXPECT_FALSE(removeFile(root / "missing"));
    EXPECT_FALSE(makeFolder(root / "missing" / "below"));
    EXPECT_FALSE(readFileBytes(root / "missing"));
}

TEST(Files, TemporaryFileThenMoveReplacing) {
    test::TempFolder root;
    const fs::path target = root / "UY-A.JRA";
    ASSERT_TRUE(replaceFileBytes(target, "old"));
    const auto temporary = writeTemporaryFile(target, "new");
    ASSERT_TRUE(temporary);
    EXPECT_EQ(temporary->parent_path(), target.parent_path());
    EXPECT_EQ(readFileBytes(target), "old");
    EXPECT_EQ(readFileBytes(*temporary), "new");
    ASSERT_TRUE(moveReplacing(*temporary, target));
    EXPECT_EQ(readFileBytes(target), "new");
    EXPECT_EQ(namesIn(root.path()), std::vector<Text>{U"UY-A.JRA"});
    EXPECT_FALSE(writeTemporaryFile(root / "missing" / "x", "x"));
}

TEST(Files, AppendAddsAtTheEndAndCreatesTheFile) {
    test::TempFolder root;
    const fs::path log = root / "oddsconv.log";
    ASSERT_TRUE(appendToFile(log, "one\r\n"));
    ASSERT_TRUE(appendToFile(log, "two\r\n"));
    ASSERT_TRUE(appendToFile(log, ""));
    EXPECT_EQ(readFileBytes(log), "one\r\ntwo\r\n");
    EXPECT_FALSE(appendToFile(root / "missing" / "x.log", "x"));
}

TEST(Files, StampsOfFilesOnlyChangeWithTheFile) {
    test::TempFolder root;
    ASSERT_TRUE(replaceFileBytes(root / "ZO2601.pat", "12345"));
    ASSERT_TRUE(makeFolder(root / "folder.pat"));
    const auto first = stampFiles(root.path());
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(first->front().name, U"ZO2601.pat");
    EXPECT_EQ(first->front().size, 5u);
    EXPECT_EQ(stampFiles(root.path()), first);
    ASSERT_TRUE(replaceFileBytes(root / "ZO2601.pat", "123456"));
    const auto second = stampFiles(root.path());
    ASSERT_TRUE(second);
    ASSERT_EQ(second->size(), 1u);
    EXPECT_EQ(second->front().size, 6u);
    const auto missing = stampFiles(root / "missing");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), listFolder(root / "missing").error()); // the same reason shown
    EXPECT_FALSE(stampFiles(root / "ZO2601.pat"));
}

// A new version of the same size and the same time of last write (a client
// that keeps the time, a copy that keeps it) still has another stamp.
TEST(Files, StampsTellARewriteOfTheSameSizeAndWriteTime) {
    const auto sameTime = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto write = [&](const fs::path& path, std::string_view bytes) {
        test::writeBytes(path, bytes);
        fs::last_write_time(path, sameTime);
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> rewrite;
        bool sameFile; // else a file of its own, with an identity of its own
    };
    const Case cases[] = {
        {"rewritten in place",
         [&](const fs::path& file) {
             // Longer than a tick of the coarsest clock a file system takes
             // its times from (Windows: 15.6 ms).
             std::this_thread::sleep_for(std::chrono::milliseconds(30));
             write(file, "54321");
         },
         true},
        {"a temporary renamed over it",
         [&](const fs::path& file) {
             const fs::path temporary = file.parent_path() / "ZO2601.tmp";
             write(temporary, "54321");
             ASSERT_TRUE(moveReplacing(temporary, file));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder root;
        const fs::path file = root / "ZO2601.pat";
        write(file, "12345");
        const auto before = stampFiles(root.path());
        c.rewrite(file);
        const auto after = stampFiles(root.path());
        ASSERT_TRUE(before && after);
        ASSERT_EQ(before->size(), 1u);
        ASSERT_EQ(after->size(), 1u);
        const FileStamp& old = before->front();
        const FileStamp& now = after->front();
        ASSERT_EQ(now.size, old.size);
        ASSERT_EQ(now.modified, old.modified);
        EXPECT_NE(now, old);
        if (c.sameFile) {
            EXPECT_EQ(now.identity, old.identity);
            EXPECT_GT(now.changed, old.changed);
        } else {
            EXPECT_NE(now.identity, old.identity);
        }
        // Times of the system's clock, and file ids the system gives.
        const auto since = std::chrono::system_clock::now() - now.changed;
        EXPECT_LT(std::chrono::abs(since), std::chrono::minutes(1));
        EXPECT_NE(now.identity, 0u);
    }
}

TEST(Files, LongPaths) {
    test::TempFolder root;
    fs::path deep = root.path();
    for (int i = 0; i < 12; ++i) {
        deep /= pathFromText(U"サブ フォルダ 名前 " + fromUtf8(std::to_string(i)) + U" abcdefgh");
        ASSERT_TRUE(makeFolder(deep)) << i;
    }
    ASSERT_GT(deep.native().size(), 300u);
    const fs::path file = deep / "ZO-111.JRA";
    ASSERT_TRUE(replaceFileBytes(file, "record"));
    ASSERT_TRUE(replaceFileBytes(file, "record 2"));
    EXPECT_EQ(readFileBytes(file), "record 2");
    EXPECT_EQ(entryKind(file), EntryKind::File);
    EXPECT_EQ(namesIn(deep), std::vector<Text>{U"ZO-111.JRA"});
    EXPECT_TRUE(removeFile(file));
}

} // namespace
} // namespace oddsconv::platform
