// A window of a form shown modally over its owner: the owner takes no input
// while it is open and has the input again before the window goes, so that
// the system never hands the activation to another program in between.
#pragma once

#include "win32/form_window.hpp"

namespace oddsconv::win32 {

class ModalWindow : public FormWindow {
public:
    // Shows the window and returns when it has closed.
    void runModal();

protected:
    ModalWindow(const WindowForm& form, HWND owner) : FormWindow(form), owner_(owner) {}

    HWND owner() const { return owner_; }

    // Closes the window; so does its close box.
    void close();
    void onClose() override { close(); }

private:
    void giveInputBack();

    HWND owner_;
    bool ownerDisabled_ = false;
};

} // namespace oddsconv::win32
