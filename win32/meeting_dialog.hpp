// The meeting selection dialog: the user marks up to three of the meetings a
// run has read.
#pragma once

#include "frontend/meeting_dialog_logic.hpp"
#include "frontend/window_interface.hpp"
#include "text/unicode.hpp"
#include "win32/message_boxes.hpp"
#include "win32/modal_window.hpp"

#include <optional>
#include <vector>

namespace oddsconv::win32 {

class MeetingDialog final : public ModalWindow {
public:
    // One line per meeting, in table order; the dialog is made, not shown.
    MeetingDialog(const std::vector<Text>& lines, MessageBoxes& boxes, HWND owner);

    // The marked list positions of a valid OK (MeetingDialogLogic).
    const std::optional<std::vector<int>>& choice() const { return logic_.choice(); }

    HWND list() const { return control(ControlRole::MeetingList); }

private:
    // OK and Enter confirm; Esc closes like the close box.
    void onCommand(int id, int code) override;
    // The prompt and the dialog as wide as the prompt needs at the DPI.
    void place(UINT dpi) override;
    void okPressed();

    MeetingDialogLogic<HWND> logic_;
};

// The engine's user interface of the main window.
using WindowInterface = oddsconv::WindowInterface<HWND, MeetingDialog>;

} // namespace oddsconv::win32
