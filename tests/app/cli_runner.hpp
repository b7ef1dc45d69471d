// Runs the built oddsconv-cli as a program, for the tests of its behaviour.
#pragma once

#include "engine/test_support.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace oddsconv::test {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// Runs oddsconv-cli in a folder with no terminal on standard input; `env`
// holds NAME=value settings for its environment.
inline CliResult runCli(const std::filesystem::path& folder, const std::string& args,
                        const std::string& env = "") {
    const std::filesystem::path errFile = folder / "stderr.txt";
    const std::string command = "cd '" + folder.string() + "' && " + env +
                                " '" ODDSCONV_CLI_PATH "' " + args + " </dev/null 2>'" +
                                errFile.string() + "'";
    CliResult result{};
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {-1, {}, "popen failed"};
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.out.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = readBytes(errFile);
    std::filesystem::remove(errFile);
    return result;
}

} // namespace oddsconv::test
