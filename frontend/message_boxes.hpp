// Every modal message box of the program goes through a MessageBoxes, so that
// tests can answer them without a box ever opening. A front end implements
// it for its own kind of owner window.
#pragma once

#include "engine/user_interface.hpp"
#include "text/unicode.hpp"

#include <optional>

namespace oddsconv {

// The title of the program's message boxes.
inline constexpr TextView kMessageTitle = U"公営ｵｯｽﾞ変換ﾂｰﾙ";

enum class MessageButtons { Ok, YesNo };

struct MessageRequest {
    std::optional<Text> title; // nothing: the system's default title for the program
    Text text;                 // CR LF between lines
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
};

// A box with the program's title.
inline MessageRequest programMessage(TextView text, MessageIcon icon, MessageButtons buttons) {
    return {Text(kMessageTitle), Text(text), icon, buttons};
}

template <typename Owner> class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Shows the box modally over the owner; true for OK or Yes.
    virtual bool show(Owner owner, const MessageRequest& request) = 0;
};

} // namespace oddsconv
