// Start-up as every front end does it: the two profile files in the current
// folder, and the venue registry, which receives the six built-in venues when
// it holds none.
#pragma once

#include "settings/profile_paths.hpp"
#include "settings/venue_registry.hpp"

#include <filesystem>

namespace oddsconv {

struct StartupState {
    ProfilePaths paths;
    VenueTable venues;
};

StartupState prepareStartup(const std::filesystem::path& currentFolder);

} // namespace oddsconv
