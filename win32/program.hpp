// oddsconv.exe from its start to its end, apart from the system's own
// set-up: start-up in the current folder, the main window, and the message
// loop for as long as the window is open. When the program cannot start (the
// current folder cannot be read, the window cannot be made), a box says why.
#pragma once

#include "win32/message_boxes.hpp"

#include <windows.h>

#include <expected>
#include <filesystem>
#include <system_error>

namespace oddsconv::win32 {

// The exit status: 0 once the window has closed, 1 when it could not start.
int runProgram(const std::expected<std::filesystem::path, std::error_code>& currentFolder,
               MessageBoxes& boxes, int show);

} // namespace oddsconv::win32
