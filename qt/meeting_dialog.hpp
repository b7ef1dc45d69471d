// The meeting selection dialog: the user marks up to three of the meetings a
// run has read.
#pragma once

#include "frontend/meeting_dialog_logic.hpp"
#include "frontend/window_interface.hpp"
#include "qt/form_widgets.hpp"
#include "qt/message_boxes.hpp"
#include "text/unicode.hpp"

#include <QDialog>

#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

namespace oddsconv::qt {

class MeetingDialog final : public QDialog {
    Q_OBJECT

public:
    // One line per meeting, in table order.
    MeetingDialog(const std::vector<Text>& lines, MessageBoxes& boxes, QWidget* parent = nullptr);

    // Shows the dialog and returns when it has closed.
    void runModal() { exec(); }

    // The marked list positions of a valid OK (MeetingDialogLogic).
    const std::optional<std::vector<int>>& choice() const { return logic_.choice(); }

    QWidget* control(ControlRole role) const { return controls_[role]; }
    QListWidget* list() const;

private:
    void okPressed();

    MeetingDialogLogic<QWidget*> logic_;
    FormWidgets controls_;
};

// The engine's user interface of the main window.
using WindowInterface = oddsconv::WindowInterface<QWidget*, MeetingDialog>;

} // namespace oddsconv::qt
