// Every modal message box of the program goes through MessageBoxes, so that
// tests can answer them without a box ever opening.
#pragma once

#include "engine/user_interface.hpp"

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

namespace oddsconv {

// The title of the program's message boxes.
QString messageTitle(); // "公営ｵｯｽﾞ変換ﾂｰﾙ"

enum class MessageButtons { Ok, YesNo };

struct MessageRequest {
    QString title; // empty: the platform's default title for the program
    QString text;  // plain text, LF between lines
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    // Shows the box modally over the parent; true for OK or Yes.
    virtual bool show(QWidget* parent, const MessageRequest& request) = 0;
};

// The boxes on the screen.
class QtMessageBoxes final : public MessageBoxes {
public:
    bool show(QWidget* parent, const MessageRequest& request) override;
};

// The box for a request, not yet shown: the icon, OK or Yes and No with Yes
// the default (No answers Esc and the close box), plain text.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const MessageRequest& request);

} // namespace oddsconv
