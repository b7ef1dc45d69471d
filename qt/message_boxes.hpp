// The program's message boxes over Qt windows.
#pragma once

#include "frontend/message_boxes.hpp"

#include <memory>

class QMessageBox;
class QWidget;

namespace oddsconv::qt {

using MessageBoxes = oddsconv::MessageBoxes<QWidget*>;

// The boxes on the screen.
class SystemMessageBoxes final : public MessageBoxes {
public:
    bool show(QWidget* parent, const MessageRequest& request) override;
};

// The box for a request, not yet shown: the icon, OK or Yes and No with Yes
// the default (No answers Esc and the close box), plain text with LF between
// lines and a byte that no character holds shown as U+FFFD; no title of its
// own gives the application's name.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const MessageRequest& request);

} // namespace oddsconv::qt
