// The program's message boxes over Win32 windows.
#pragma once

#include "frontend/message_boxes.hpp"

#include <windows.h>

namespace oddsconv::win32 {

using MessageBoxes = oddsconv::MessageBoxes<HWND>;

// The MessageBoxW style of a request: its icon, OK or Yes and No with Yes the
// default, modal over its owner.
UINT messageBoxStyle(const MessageRequest& request);

// The boxes on the screen.
class SystemMessageBoxes final : public MessageBoxes {
public:
    bool show(HWND owner, const MessageRequest& request) override;
};

} // namespace oddsconv::win32
