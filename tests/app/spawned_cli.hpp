// oddsconv-cli started as a process of its own (POSIX), its output in files,
// for the tests that stop it with a signal or kill it at a moment.
#pragma once

#include "engine/test_support.hpp"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

extern char** environ;

namespace oddsconv::test {

class SpawnedCli {
public:
    SpawnedCli(const std::filesystem::path& work, std::vector<std::string> args) {
        args.insert(args.begin(), ODDSCONV_CLI_PATH);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        out_ = work / "stdout.txt";
        err_ = work / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
        spawned_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~SpawnedCli() {
        if (spawned_ && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    SpawnedCli(const SpawnedCli&) = delete;
    SpawnedCli& operator=(const SpawnedCli&) = delete;
    bool spawned() const { return spawned_; }

    // Sends the signal and waits for the end: the exit status (-1 when a
    // signal ended it) and how long that took.
    std::pair<int, std::chrono::milliseconds> stop(int signal = SIGTERM) {
        const auto start = std::chrono::steady_clock::now();
        ::kill(pid_, signal);
        const int status = wait();
        return {status, std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)};
    }
    // Waits for the end; the exit status, -1 when a signal ended it.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() const { return readBytes(out_); }
    std::string errors() const { return readBytes(err_); }

private:
    pid_t pid_ = 0;
    bool spawned_ = false;
    bool exited_ = false;
    std::filesystem::path out_;
    std::filesystem::path err_;
};

} // namespace oddsconv::test
