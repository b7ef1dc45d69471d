// The folder dialog as data: a drive list, a directory list, OK and cancel.
#pragma once

#include "frontend/form.hpp"

namespace oddsconv {

const WindowForm& folderDialogForm();

// The lines the drive list shows when it is opened.
inline constexpr int kDriveListLines = 8;

} // namespace oddsconv
