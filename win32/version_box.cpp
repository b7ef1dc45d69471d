/*
 * Shows the version form modally, with the focus on its OK button. The box lives on the stack of
 * showVersionBox, which returns after its loop has ended.
 */
#include "win32/version_box.hpp"

#include "frontend/version_box_form.hpp"

namespace oddsconv::win32 {

VersionBox::VersionBox(HWND owner) : ModalWindow(versionBoxForm(), owner) {
    if (!createForm(owner))
        return;
    HWND ok = control(ControlRole::VersionOk);
    setFocusControl(ok);
    SetFocus(ok);
}

void VersionBox::onCommand(int id, int) {
    if (id == IDOK || id == IDCANCEL)
        close();
}

void showVersionBox(HWND owner) {
    VersionBox box(owner);
    box.runModal();
}

} // namespace oddsconv::win32
