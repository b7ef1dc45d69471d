// The version box: the services served, the tool and its version.
#pragma once

#include "win32/layout.hpp"
#include "win32/modal_window.hpp"

namespace oddsconv::win32 {

class FmVer final : public ModalWindow {
public:
    explicit FmVer(HWND owner);

    HWND picture1() const { return picture1_; }
    HWND lbProc() const { return lbProc_; }
    HWND lbUser() const { return lbUser_; }
    HWND lbVer() const { return lbVer_; }
    HWND command1() const { return command1_; }

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void place(UINT dpi) override;

    HWND picture1_ = nullptr;
    HWND lbProc_ = nullptr;
    HWND lbUser_ = nullptr;
    HWND lbVer_ = nullptr;
    HWND command1_ = nullptr;
    Layout layout_;
    Font font_;
};

// Shows the box modally; returns when it has closed.
void showVersionBox(HWND owner);

} // namespace oddsconv::win32
