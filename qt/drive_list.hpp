// What stands in for drive letters on a system without them: the mounted
// file systems, the root first.
#pragma once

#include "text/unicode.hpp"

#include <functional>
#include <vector>

namespace oddsconv::qt {

// The root folders of the mounted file systems the user can browse: "/"
// first, then the others in listing order.
std::vector<Text> mountedFileSystems();

using DriveSource = std::function<std::vector<Text>()>;

} // namespace oddsconv::qt
