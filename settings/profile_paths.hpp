// The two profile files, both in the current folder of the process.
#pragma once

#include <filesystem>

namespace oddsconv {

struct ProfilePaths {
    std::filesystem::path settingsPath; // QB57.ini: folders and mode
    std::filesystem::path venuePath;    // Kaisai.inf: venue registry
};

ProfilePaths profilePathsIn(const std::filesystem::path& currentFolder);

} // namespace oddsconv
