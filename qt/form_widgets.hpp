// The widgets of a form (frontend/form.hpp), made in a window as the form
// describes them: by kind, with their captions, twips, accessible names and
// default or cancel buttons; the controls of a pane, a frame or a box inside
// it. Found again by role.
#pragma once

#include "frontend/form.hpp"

#include <QWidget>

#include <utility>
#include <vector>

namespace oddsconv::qt {

class FormWidgets {
public:
    // Makes every control of the form in the client widget.
    FormWidgets(QWidget* client, const WindowForm& form);

    QWidget* operator[](ControlRole role) const;
    template <typename Widget> Widget* get(ControlRole role) const {
        return static_cast<Widget*>((*this)[role]);
    }

private:
    std::vector<std::pair<ControlRole, QWidget*>> widgets_;
};

// The window's object name and caption, from the form.
void nameWindow(QWidget* window, const WindowForm& form);

// The flags of a fixed dialog: a caption, a system menu and a close box,
// without minimise and maximise.
Qt::WindowFlags dialogFlags();

} // namespace oddsconv::qt
