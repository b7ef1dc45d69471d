/*
 * Turns a message request into a configured QMessageBox; show runs that box modally and reduces
 * the answer to true for Yes or OK.
 */
#include "qt/message_boxes.hpp"

#include "qt/qt_text.hpp"

#include <QMessageBox>

namespace oddsconv::qt {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    // Information shares the return after the switch, which also gives a value outside the
    // enumeration a usable icon.
    case MessageIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const MessageRequest& request) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(request.title ? toDisplayText(*request.title) : QString());
    // Paths and file names in messages are shown as they are, never as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(toDisplayText(request.text));
    box->setIcon(qtIcon(request.icon));
    if (request.buttons == MessageButtons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        // Esc and the close box count as this button, so dismissing a question makes show return
        // false.
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        // With OK as the escape button, dismissing a plain message also counts as OK and show
        // returns true.
        box->setEscapeButton(QMessageBox::Ok);
    }
    return box;
}

bool SystemMessageBoxes::show(QWidget* parent, const MessageRequest& request) {
    const auto box = makeMessageBox(parent, request);
    const int answer = box->exec();
    return request.buttons == MessageButtons::YesNo ? answer == QMessageBox::Yes
                                                    : answer == QMessageBox::Ok;
}

} // namespace oddsconv::qt
