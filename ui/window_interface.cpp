/*
 * Carries messages, yes/no questions and the meeting choice to modal dialogs over one window.
 * Message boxes go through the shared MessageBoxes, which the meeting dialog also receives for its
 * refusals.
 */
#include "ui/window_interface.hpp"

#include "ui/fm_uy.hpp"
#include "ui/message_boxes.hpp"
#include "ui/qt_text.hpp"

namespace oddsconv {

// The dialog runner is held as a function; by default it blocks in exec until the dialog closes.
WindowInterface::WindowInterface(QWidget* window, MessageBoxes& boxes)
    : window_(window), boxes_(boxes), runDialog_([](FmUY& dialog) { dialog.exec(); }) {}

void WindowInterface::showMessage(TextView text, MessageIcon icon) {
    boxes_.show(window_, {messageTitle(), toDisplayText(text), icon, MessageButtons::Ok});
}

bool WindowInterface::askYesNo(TextView question, MessageIcon icon) {
    return boxes_.show(window_,
                       {messageTitle(), toDisplayText(question), icon, MessageButtons::YesNo});
}

std::optional<std::vector<int>> WindowInterface::chooseMeetings(const std::vector<Text>& lines) {
    FmUY dialog(lines, boxes_, window_);
    runDialog_(dialog);
    // Copied out before the local dialog is destroyed; empty when the user closed it without a
    // valid OK.
    return dialog.choice();
}

} // namespace oddsconv
