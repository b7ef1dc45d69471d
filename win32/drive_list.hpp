// The drives of the system, as the folder dialog's drive list shows them.
#pragma once

#include "text/unicode.hpp"

#include <functional>
#include <vector>

namespace oddsconv::win32 {

// The root folders of the logical drives, "A:\" to "Z:\", in letter order.
std::vector<Text> logicalDrives();

using DriveSource = std::function<std::vector<Text>()>;

// The line of a drive in the list: a drive root as its letter and colon in
// lower case ("c:"), any other root as it is.
Text driveLine(TextView drive);

} // namespace oddsconv::win32
