// A refresh killed (SIGKILL) at points spread over all its changing steps,
// before, during and after its commit; then one more run. Each time the
// folder holds the old set, the new set, or (inside the commit only) a mix
// with its commit record, and the next run leaves the new set and nothing
// of ours behind. Linux only: a child made with fork.
#include "engine/forwarding_file_system.hpp"
#include "engine/refresh_run.hpp"

#include "test_support.hpp"
#include "tools/sample_data.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

void replaceContents(const fs::path& folder, const Files& files) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files)
        test::writeBytes(folder / name, bytes);
}

// Counts the steps that change the destination, and kills the process just
// before the one chosen.
class KillingFiles final : public ForwardingFileSystem {
public:
    explicit KillingFiles(int killBefore)
        : ForwardingFileSystem(systemFileSystem()), kill_(killBefore) {}
    int steps() const { return steps_; }

    std::expected<void, FileError> removeFile(const fs::path& path) const override {
        step();
        return base().removeFile(path);
    }
    std::expected<void, FileError> moveReplacing(const fs::path& from,
                                                 const fs::path& to) const override {
        step();
        return base().moveReplacing(from, to);
    }
    std::expected<StagedOutput, FileError> stageOutput(const fs::path& target,
                                                       const fs::path& temporary,
                                                       std::string_view bytes,
                                                       bool replacing) const override {
        step();
        return base().stageOutput(target, temporary, bytes, replacing);
    }
    std::expected<void, FileError> nameStaged(StagedOutput& staged) const override {
        step();
        return base().nameStaged(staged);
    }
    std::expected<void, FileError> placeStaged(StagedOutput& staged) const override {
        step();
        return base().placeStaged(staged);
    }
    std::expected<HeldTarget, FileError> hold(const fs::path& target,
                                              const fs::path& aside) const override {
        step();
        return base().hold(target, aside);
    }
    std::expected<void, FileError> replaceHeld(HeldTarget& held,
                                               const fs::path& temporary) const override {
        step();
        return base().replaceHeld(held, temporary);
    }
    std::expected<void, FileError> removeHeld(HeldTarget& held) const override {
        step();
        return base().removeHeld(held);
    }
    std::expected<void, FileError> releaseHeld(HeldTarget& held, bool dropOld) const override {
        step();
        return base().releaseHeld(held, dropOld);
    }
    std::expected<void, FileError> createExclusive(const fs::path& path,
                                                   std::string_view bytes) const override {
        step();
        return base().createExclusive(path, bytes);
    }

private:
    void step() const {
        if (++steps_ == kill_)
            ::raise(SIGKILL);
    }
    int kill_;
    mutable int steps_ = 0;
};

TEST(Kill, ARefreshKilledAtAnyPointLeavesOneSetForTheNextRun) {
    test::TempFolder source;
    test::TempFolder dest;
    const auto refresh = [&](const FileSystem& files) {
        RefreshRun run(builtInVenues(), files);
        run.setControl(test::instantControl());
        return run.refresh({source.text(), dest.text(), ConvertMode::Spat4, {}, {}, false});
    };
    ASSERT_TRUE(sample::writeSampleFolder(source.path(), {sample::Layout::Spat4, 3, 12, 1}));
    ASSERT_TRUE(refresh(systemFileSystem()));
    const Files oldSet = test::folderFiles(dest.path());
    ASSERT_TRUE(sample::writeSampleFolder(source.path(), {sample::Layout::Spat4, 3, 12, 2}));
    const KillingFiles counting(0);
    ASSERT_TRUE(refresh(counting));
    const Files newSet = test::folderFiles(dest.path());
    const int steps = counting.steps();
    ASSERT_GT(steps, 300);
    ASSERT_NE(oldSet, newSet);

    // Points spread over every step, the first and the last among them.
    std::vector<int> points;
    for (int k = 1; k <= steps; k += steps / 20)
        points.push_back(k);
    for (int k = steps - 2; k <= steps; ++k)
        points.push_back(k);
    for (const int kill : points) {
        SCOPED_TRACE(kill);
        replaceContents(dest.path(), oldSet);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const KillingFiles killing(kill);
            const auto done = refresh(killing);
            std::_Exit(done ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // What a viewer reads: the .JRA files. A mix only inside the commit,
        // with the record that undoes it.
        const Files all = test::folderFiles(dest.path());
        const Files viewed = test::withoutOurs(all);
        if (viewed != oldSet && viewed != newSet) {
            EXPECT_TRUE(all.contains(".oddsconv-commit"));
        }
        ASSERT_TRUE(refresh(systemFileSystem()));
        EXPECT_TRUE(test::folderFiles(dest.path()) == newSet);
    }
}

} // namespace
} // namespace oddsconv
