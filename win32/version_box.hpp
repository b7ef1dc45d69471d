// The version box: the services served, the tool and its version.
#pragma once

#include "win32/modal_window.hpp"

namespace oddsconv::win32 {

class VersionBox final : public ModalWindow {
public:
    explicit VersionBox(HWND owner);

private:
    // OK, Enter and Esc close the box.
    void onCommand(int id, int code) override;
};

// Shows the box modally; returns when it has closed.
void showVersionBox(HWND owner);

} // namespace oddsconv::win32
