// The meeting selection dialog: the user marks up to three of the meetings a
// run has read.
#pragma once

#include "text/unicode.hpp"
#include "win32/layout.hpp"
#include "win32/modal_window.hpp"

#include <optional>
#include <vector>

namespace oddsconv::win32 {

class MessageBoxes;

class FmUY final : public ModalWindow {
public:
    // One line per meeting, in table order; the dialog is made, not shown.
    FmUY(const std::vector<Text>& lines, MessageBoxes& boxes, HWND owner);

    // The marked list positions (0-based, ascending) of a valid OK; nothing
    // while the dialog is open and after it was closed by its close box.
    const std::optional<std::vector<int>>& choice() const { return choice_; }

    HWND label1() const { return label1_; }
    HWND list1() const { return list1_; }
    HWND command1() const { return command1_; }

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void place(UINT dpi) override;
    void command1Click();

    MessageBoxes& boxes_;
    HWND label1_ = nullptr;
    HWND list1_ = nullptr;
    HWND command1_ = nullptr;
    Layout layout_;
    Font font_;
    std::optional<std::vector<int>> choice_;
};

} // namespace oddsconv::win32
