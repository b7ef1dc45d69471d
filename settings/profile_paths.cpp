/*
 * Joins the two fixed file names to the folder given.
 */
#include "settings/profile_paths.hpp"

namespace oddsconv {

ProfilePaths profilePathsIn(const std::filesystem::path& currentFolder) {
    return {currentFolder / "QB57.ini", currentFolder / "Kaisai.inf"};
}

} // namespace oddsconv
