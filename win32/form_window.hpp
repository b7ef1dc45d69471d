// A window built from its form (frontend/form.hpp): the window of the form's
// frame and caption, every control of the form of its kind, with its caption,
// accessible name and an identifier from its role, placed by its twips at
// the window's DPI (the controls of a frame in the frame's place in its pane
// or box), and the labels drawn as the form says.
#pragma once

#include "frontend/form.hpp"
#include "win32/layout.hpp"
#include "win32/window.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace oddsconv::win32 {

class FormWindow : public Window {
public:
    const WindowForm& form() const { return form_; }
    // The control of a role of the form.
    HWND control(ControlRole role) const;

protected:
    explicit FormWindow(const WindowForm& form) : form_(form) {}

    // Creates the window, hidden, over the owner (none for a top-level
    // window) with its menu bar, if any, and its controls, and places it
    // where the form says; false when the system refuses.
    bool createForm(HWND owner, HMENU menu = nullptr);

    // The role of a control's identifier, if it is one of the form's.
    std::optional<ControlRole> roleOf(int id) const;

    // The font of the controls, made for the DPI and given to every control;
    // the controls at their twips; the client area the form's size, or as
    // wide as given.
    void place(UINT dpi) override;
    void placeControls(UINT dpi);
    void sizeClient(UINT dpi, int clientWidth);

    StaticColours staticColours(HWND control) const override;

    Layout& layout() { return layout_; }
    HFONT font() const { return font_.handle(); }
    DWORD style() const;
    DWORD exStyle() const;

private:
    void placeWindow(HWND owner);

    const WindowForm& form_;
    std::vector<std::pair<ControlRole, HWND>> controls_;
    Layout layout_;
    Font font_;
};

} // namespace oddsconv::win32
