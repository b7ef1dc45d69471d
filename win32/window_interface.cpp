/*
 * Turns the engine's requests into message boxes and a selection dialog, all given the owner
 * window from setOwner, which is null until that is called.
 */
#include "win32/window_interface.hpp"

#include "win32/fm_uy.hpp"
#include "win32/message_boxes.hpp"

namespace oddsconv::win32 {

// Only a reference to the boxes is kept, so they must outlive this object.
WindowInterface::WindowInterface(MessageBoxes& boxes)
    : boxes_(boxes), runDialog_([](FmUY& dialog) { dialog.runModal(); }) {}

void WindowInterface::showMessage(TextView text, MessageIcon icon) {
    boxes_.show(owner_, {Text(kMessageTitle), Text(text), icon, MessageButtons::Ok});
}

bool WindowInterface::askYesNo(TextView question, MessageIcon icon) {
    return boxes_.show(owner_, {Text(kMessageTitle), Text(question), icon, MessageButtons::YesNo});
}

std::optional<std::vector<int>> WindowInterface::chooseMeetings(const std::vector<Text>& lines) {
    FmUY dialog(lines, boxes_, owner_);
    // The choice is read as soon as the runner returns, so a replacement must finish the dialog
    // first; an empty one throws std::bad_function_call.
    runDialog_(dialog);
    return dialog.choice();
}

} // namespace oddsconv::win32
