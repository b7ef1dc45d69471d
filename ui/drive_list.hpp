// What stands in for drive letters on a system without them: the mounted
// file systems, the root first.
#pragma once

#include "settings/code_page.hpp"

#include <functional>
#include <vector>

namespace oddsconv {

// The root folders of the mounted file systems the user can browse: "/"
// first, then the others in listing order.
std::vector<Text> mountedFileSystems();

using DriveSource = std::function<std::vector<Text>()>;

// The drive of the list that holds the folder: the longest root that is the
// folder itself or one of its ancestors; the first drive when none is.
Text driveOf(TextView folder, const std::vector<Text>& drives);

} // namespace oddsconv
