// What the meeting selection dialog does apart from drawing: its OK takes the
// marked lines as the choice when they are one to three, and otherwise
// refuses them with a box of the program's title over the dialog, which then
// stays open with its marks for a new choice.
#pragma once

#include "engine/meeting_choice.hpp"
#include "frontend/message_boxes.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace oddsconv {

template <typename Owner> class MeetingDialogLogic {
public:
    explicit MeetingDialogLogic(MessageBoxes<Owner>& boxes) : boxes_(boxes) {}

    // OK with the marked list positions of a list of `lines` lines; true when
    // the dialog is to close.
    bool confirm(Owner dialog, std::span<const int> marked, std::size_t lines) {
        auto checked = checkMeetingChoice(marked, lines);
        if (!checked) {
            boxes_.show(dialog,
                        programMessage(kChoiceRefused, MessageIcon::Error, MessageButtons::Ok));
            return false;
        }
        choice_ = std::move(*checked);
        return true;
    }

    // The marked list positions (0-based, ascending) of a valid OK; nothing
    // before one, and after the dialog was closed by its close box.
    const std::optional<std::vector<int>>& choice() const { return choice_; }

    MessageBoxes<Owner>& boxes() { return boxes_; }

private:
    MessageBoxes<Owner>& boxes_;
    std::optional<std::vector<int>> choice_;
};

} // namespace oddsconv
