/*
 * Finds the profile paths first, since preparing the venue registry needs the venue path.
 */
#include "frontend/startup.hpp"

namespace oddsconv {

StartupState prepareStartup(const std::filesystem::path& currentFolder) {
    StartupState state{profilePathsIn(currentFolder), {}};
    state.venues = prepareVenueRegistry(state.paths.venuePath);
    return state;
}

} // namespace oddsconv
