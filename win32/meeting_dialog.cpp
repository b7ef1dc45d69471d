/*
 * Fills a list box with one line per meeting and turns the user's marks into list positions on OK.
 * The positions go to logic_, which decides whether they are accepted; the dialog closes on a yes
 * and stays open otherwise.
 */
#include "win32/meeting_dialog.hpp"

#include "frontend/meeting_dialog_form.hpp"
#include "win32/win32_text.hpp"

namespace oddsconv::win32 {

MeetingDialog::MeetingDialog(const std::vector<Text>& lines, MessageBoxes& boxes, HWND owner)
    : ModalWindow(meetingDialogForm(), owner), logic_(boxes) {
    if (!createForm(owner))
        return;
    for (const Text& line : lines)
        SendMessageW(list(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(line).c_str()));
    setFocusControl(list());
    SetFocus(list());
}

void MeetingDialog::place(UINT dpi) {
    // The controls are placed first; the measured prompt then replaces its own width and sets that
    // of the client area.
    placeControls(dpi);
    HWND prompt = control(ControlRole::MeetingPrompt);
    const LabelFit fit = fitMeetingPrompt(textWidth(prompt, font()), static_cast<int>(dpi));
    layout().setWidth(prompt, fit.labelWidth);
    layout().apply(prompt, dpi);
    sizeClient(dpi, fit.clientWidth);
}

void MeetingDialog::onCommand(int id, int code) {
    if (id == IDOK && code == BN_CLICKED)
        okPressed();
    else if (id == IDCANCEL)
        close();
}

void MeetingDialog::okPressed() {
    std::vector<int> marked;
    const auto count = static_cast<int>(SendMessageW(list(), LB_GETCOUNT, 0, 0));
    for (int p = 0; p < count; ++p) {
        // LB_GETSEL gives a positive value for a marked line, 0 for an unmarked one and LB_ERR on
        // failure. With the first and third of five lines marked, the positions are 0 and 2.
        if (SendMessageW(list(), LB_GETSEL, static_cast<WPARAM>(p), 0) > 0)
            marked.push_back(p);
    }
    if (logic_.confirm(hwnd(), marked, static_cast<std::size_t>(count)))
        close();
}

} // namespace oddsconv::win32
