// The one way the engine speaks to the user. The window, the command-line
// program and the tests each implement it.
#pragma once

#include "text/unicode.hpp"

#include <optional>
#include <vector>

namespace oddsconv {

enum class MessageIcon { Error, Warning, Information };

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A modal message with one OK button and the program's title.
    virtual void showMessage(TextView text, MessageIcon icon) = 0;

    // A modal Yes/No question, Yes the default; true for Yes.
    virtual bool askYesNo(TextView question, MessageIcon icon) = 0;

    // The meeting selection: one line per meeting read, in table order. Gives
    // the marked list positions (0-based, ascending; one to three of them) once
    // the user has confirmed a valid choice, or nothing when the choice was
    // closed without converting. Refusing a choice of none or of more than
    // three is the implementation's own business.
    virtual std::optional<std::vector<int>> chooseMeetings(const std::vector<Text>& lines) = 0;
};

} // namespace oddsconv
