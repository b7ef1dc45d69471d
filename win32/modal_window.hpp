// A window shown modally over its owner: the owner takes no input while it is
// open and has the input again before the window goes, so that the system
// never hands the activation to another program in between.
#pragma once

#include "win32/window.hpp"

namespace oddsconv::win32 {

class ModalWindow : public Window {
public:
    // Shows the window and returns when it has closed.
    void runModal();

protected:
    explicit ModalWindow(HWND owner) : owner_(owner) {}

    HWND owner() const { return owner_; }

    // Closes the window.
    void close();

private:
    void giveInputBack();

    HWND owner_;
    bool ownerDisabled_ = false;
};

} // namespace oddsconv::win32
