// The pieces with which a set of files is put in place together, on the
// system's own files: what each sequence of them leaves in the folder, what
// refuses them, and the names and processes by which a later run tells its
// own leftovers.
#include "platform/files.hpp"
#include "platform/own_names.hpp"
#include "platform/process.hpp"
#include "platform/staging.hpp"
#include "support/files.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include "support/viewer_hold.hpp"

#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace oddsconv::platform {
namespace {

namespace fs = std::filesystem;
using Folder = std::map<std::string, std::string>;

// A file that the system keeps from being changed while this lives: marked
// read-only on Windows, immutable on Linux.
using Unchangeable = test::ImmutableGuard;

// The folder of one target: the target's old bytes, and the names that the
// steps use, shown by role ("target", "aside", "temporary").
struct StagingFolder {
    test::TempFolder root;
    fs::path target = root / "UY-A.JRA";
    fs::path aside = ownTemporaryName(root.path(), "old");
    fs::path temporary = ownTemporaryName(root.path(), "tmp");

    StagingFolder() { test::writeBytes(target, "old"); }

    Folder contents() const {
        const std::map<fs::path, std::string> roles{{target.filename(), "target"},
                                                    {aside.filename(), "aside"},
                                                    {temporary.filename(), "temporary"}};
        Folder out;
        for (const auto& entry : fs::directory_iterator(root.path())) {
            const auto role = roles.find(entry.path().filename());
            // Read with every kind of sharing: a held file refuses others.
            out[role != roles.end() ? role->second : entry.path().filename().string()] =
                readFileBytes(entry.path()).value_or("(unreadable)");
        }
        return out;
    }
};

// PutBack: the aside name moved back over the file's name, as the roll-back
// of a commit record does (by names, a later run's too).
enum class Step { Replace, Remove, Restore, PutBack };

TEST(Staging, WhatEachSequenceOfStepsLeavesInTheFolder) {
    struct Case {
        const char* what;
        std::vector<Step> steps; // after the hold
        Folder during;           // once the steps are taken
        bool dropOld;
        Folder released;
    };
#ifdef _WIN32
    const Folder kHeld{{"target", "old"}};
#else
    // The aside name is a second link from the hold on (where the file
    // system makes links, as the lanes' do).
    const Folder kHeld{{"target", "old"}, {"aside", "old"}};
#endif
    const Case cases[] = {
        {"replaced: the old bytes stay aside until the release drops them",
         {Step::Replace},
         {{"target", "new"}, {"aside", "old"}},
         true,
         {{"target", "new"}}},
        {"replaced, released without dropping: the old bytes stay aside",
         {Step::Replace},
         {{"target", "new"}, {"aside", "old"}},
         false,
         {{"target", "new"}, {"aside", "old"}}},
        {"replaced and restored",
         {Step::Replace, Step::Restore},
         {{"target", "old"}},
         true,
         {{"target", "old"}}},
        {"removed: only the aside name holds it", {Step::Remove}, {{"aside", "old"}}, true, {}},
        {"removed and restored",
         {Step::Remove, Step::Restore},
         {{"target", "old"}},
         true,
         {{"target", "old"}}},
        {"replaced and put back by name",
         {Step::Replace, Step::PutBack},
         {{"target", "old"}},
         false,
         {{"target", "old"}}},
        {"removed and put back by name",
         {Step::Remove, Step::PutBack},
         {{"target", "old"}},
         true,
         {{"target", "old"}}},
        {"held and let go: nothing else stays", {}, kHeld, false, {{"target", "old"}}},
        {"held and let go dropping the old: the file itself stays",
         {},
         kHeld,
         true,
         {{"target", "old"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StagingFolder folder;
        std::optional<StagedFile> staged;
        if (!c.steps.empty() && c.steps.front() == Step::Replace) {
            auto made = stageFile(folder.target, folder.temporary, "new");
            ASSERT_TRUE(made) << made.error().message();
            // Unnamed, nothing of it is in the folder yet.
            EXPECT_EQ(folder.contents().contains("temporary"), made->named());
            ASSERT_TRUE(nameStagedFile(*made));
            EXPECT_EQ(folder.contents(), (Folder{{"target", "old"}, {"temporary", "new"}}));
            staged = std::move(*made);
        }
        auto held = holdFile(folder.target, folder.aside);
        ASSERT_TRUE(held) << held.error().message();
        for (const Step step : c.steps) {
            const auto done = step == Step::Replace   ? replaceHeldFile(*held, folder.temporary)
                              : step == Step::Remove  ? removeHeldFile(*held)
                              : step == Step::Restore ? restoreHeldFile(*held)
                                                      : moveReplacing(folder.aside, folder.target);
            ASSERT_TRUE(done) << done.error().message();
        }
        EXPECT_EQ(folder.contents(), c.during);
        ASSERT_TRUE(releaseHeldFile(*held, c.dropOld));
        EXPECT_EQ(folder.contents(), c.released);
    }
}

TEST(Staging, AFileThatCannotBeChangedRefusesTheHold) {
    StagingFolder folder;
    Unchangeable locked(folder.target);
    if (!locked.set())
        GTEST_SKIP() << "no file can be made unchangeable here";
    EXPECT_FALSE(holdFile(folder.target, folder.aside));
    EXPECT_EQ(folder.contents(), (Folder{{"target", "old"}}));
}

TEST(Staging, MissingAndExistingNamesAreRefused) {
    StagingFolder folder;
    EXPECT_FALSE(holdFile(folder.root / "missing.jra", folder.aside));
    const auto exists = createExclusiveFile(folder.target, "record");
    ASSERT_FALSE(exists);
#ifdef _WIN32
    EXPECT_EQ(exists.error(), std::error_code(ERROR_FILE_EXISTS, std::system_category()));
#else
    EXPECT_EQ(exists.error(), std::error_code(EEXIST, std::generic_category()));
#endif
    EXPECT_EQ(folder.contents(), (Folder{{"target", "old"}}));
    ASSERT_TRUE(createExclusiveFile(folder.temporary, "record"));
    EXPECT_EQ(folder.contents(), (Folder{{"target", "old"}, {"temporary", "record"}}));
}

TEST(Staging, DiskRoomAndFullDisks) {
    test::TempFolder root;
    const auto room = diskRoom(root.path());
    ASSERT_TRUE(room) << room.error().message();
    EXPECT_GT(room->available, 0u);
    EXPECT_GE(room->blockSize, 512u);
    EXPECT_EQ(room->blockSize & (room->blockSize - 1), 0u); // a power of two
    EXPECT_TRUE(meansDiskFull(std::make_error_code(std::errc::no_space_on_device)));
    EXPECT_FALSE(meansDiskFull(std::make_error_code(std::errc::permission_denied)));
#ifdef _WIN32
    EXPECT_TRUE(meansDiskFull({ERROR_DISK_FULL, std::system_category()}));
    EXPECT_TRUE(meansDiskFull({ERROR_HANDLE_DISK_FULL, std::system_category()}));
    EXPECT_FALSE(meansDiskFull({ERROR_SHARING_VIOLATION, std::system_category()}));
#endif
}

TEST(OwnNames, TellTheProcessThatMadeThem) {
    test::TempFolder root;
    const ProcessIdentity maker{4711, 98765};
    const fs::path first = ownTemporaryName(root.path(), "old", maker);
    const fs::path second = ownTemporaryName(root.path(), "old", maker);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), root.path());
    EXPECT_EQ(ownerOfName(textOfPath(first.filename())), maker);
    EXPECT_EQ(ownerOfName(textOfPath(ownTemporaryName(root.path(), "tmp").filename())),
              currentProcess());

    const std::pair<const char32_t*, std::optional<ProcessIdentity>> names[] = {
        {U".oddsconv-4711-3.tmp", ProcessIdentity{4711, 0}}, // earlier versions
        {U".oddsconv-commit", std::nullopt},                 // the commit record
        {U"UY-A.JRA", std::nullopt},
        {U".oddsconv-47x1-1-2.tmp", std::nullopt},
        {U".oddsconv-1-2-3-4.tmp", std::nullopt},
        {U".oddsconv--1-2.tmp", std::nullopt},
        {U".oddsconv-99999999999999999999-1-2.tmp", std::nullopt}, // beyond 64 bits
    };
    for (const auto& [name, owner] : names)
        EXPECT_EQ(ownerOfName(name), owner) << toUtf8(name);
}

TEST(Processes, RunningAndEnded) {
    const ProcessIdentity self = currentProcess();
    EXPECT_NE(self.started, 0u);
    EXPECT_TRUE(processRunning(self));
    EXPECT_TRUE(processRunning({self.id, 0}));
    // The same number handed out again to a later process.
    EXPECT_FALSE(processRunning({self.id, self.started + 1}));
    EXPECT_FALSE(processRunning({0, 0}));
#ifdef _WIN32
    test::TempFolder root;
    test::writeBytes(root / "a.jra", "x");
    std::optional<test::ViewerHold> child(std::in_place, root / "a.jra");
    ASSERT_TRUE(child->held()) << child->said();
    FILETIME created{}, exited{}, kernel{}, user{};
    ASSERT_NE(::GetProcessTimes(child->process(), &created, &exited, &kernel, &user), 0);
    const ProcessIdentity identity{::GetProcessId(child->process()),
                                   static_cast<std::uint64_t>(created.dwHighDateTime) << 32 |
                                       created.dwLowDateTime};
    EXPECT_TRUE(processRunning(identity));
    EXPECT_FALSE(processRunning({identity.id, identity.started + 1}));
    // Ended, while a handle to it is still open and once none is.
    child->release();
    EXPECT_FALSE(processRunning(identity));
    child.reset();
    EXPECT_FALSE(processRunning(identity));
#else
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    const ProcessIdentity identity{static_cast<std::uint64_t>(child), 0};
    EXPECT_TRUE(processRunning(identity));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(processRunning(identity));
#endif
}

#ifdef _WIN32
// A viewer reading a file (shared for reading only) keeps it from being held,
// until it lets go; and a held file is one that no viewer can open so.
TEST(Staging, AViewerAndTheHoldExcludeEachOther) {
    StagingFolder folder;
    {
        test::ViewerHold viewer(folder.target);
        ASSERT_TRUE(viewer.held()) << viewer.said();
        const auto refused = holdFile(folder.target, folder.aside);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(),
                  std::error_code(ERROR_SHARING_VIOLATION, std::system_category()));
        EXPECT_EQ(folder.contents(), (Folder{{"target", "old"}}));
    }
    auto held = holdFile(folder.target, folder.aside);
    ASSERT_TRUE(held) << held.error().message();
    {
        test::ViewerHold viewer(folder.target);
        EXPECT_EQ(viewer.said(), "not held " + std::to_string(ERROR_SHARING_VIOLATION));
    }
    ASSERT_TRUE(releaseHeldFile(*held, false));
    test::ViewerHold viewer(folder.target);
    EXPECT_TRUE(viewer.held()) << viewer.said();
}
#endif

} // namespace
} // namespace oddsconv::platform
