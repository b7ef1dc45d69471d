// Every message box of the program goes through MessageBoxes, so that tests
// can answer them without a box ever opening.
#pragma once

#include "engine/user_interface.hpp"
#include "text/unicode.hpp"

#include <windows.h>

#include <optional>

namespace oddsconv::win32 {

// The title of the program's message boxes.
inline constexpr TextView kMessageTitle = U"公営ｵｯｽﾞ変換ﾂｰﾙ";

enum class MessageButtons { Ok, YesNo };

struct MessageRequest {
    std::optional<Text> title; // nothing: the system's default title
    Text text;                 // CR LF between lines
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
};

// The MessageBoxW style of a request: its icon, OK or Yes and No with Yes the
// default, modal over its owner.
UINT messageBoxStyle(const MessageRequest& request);

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Shows the box modally over the owner; true for OK or Yes.
    virtual bool show(HWND owner, const MessageRequest& request) = 0;
};

// The boxes on the screen.
class SystemMessageBoxes final : public MessageBoxes {
public:
    bool show(HWND owner, const MessageRequest& request) override;
};

} // namespace oddsconv::win32
