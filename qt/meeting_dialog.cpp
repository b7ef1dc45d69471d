/*
 * Builds the meeting list from a form description and widens it to fit its caption; pressing OK
 * passes the marked rows to the dialog logic, whose answer decides whether the dialog closes.
 */
#include "qt/meeting_dialog.hpp"

#include "frontend/meeting_dialog_form.hpp"
#include "qt/qt_text.hpp"
#include "qt/twips.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace oddsconv::qt {

MeetingDialog::MeetingDialog(const std::vector<Text>& lines, MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent, dialogFlags()), logic_(boxes), controls_(this, meetingDialogForm()) {
    const WindowForm& form = meetingDialogForm();
    nameWindow(this, form);

    // The prompt and the dialog as wide as the caption needs in its font, at
    // least as the form has them.
    auto* prompt = controls_.get<QLabel>(ControlRole::MeetingPrompt);
    const LabelFit fit =
        fitMeetingPrompt(prompt->fontMetrics().horizontalAdvance(prompt->text()), kPixelsPerInch);
    prompt->resize(twips(fit.labelWidth), prompt->height());
    setFixedSize(twipsSize(fit.clientWidth, form.clientHeight));

    for (const Text& line : lines)
        list()->addItem(toQString(line));
    connect(controls_.get<QPushButton>(ControlRole::MeetingOk), &QPushButton::clicked, this,
            &MeetingDialog::okPressed);
}

QListWidget* MeetingDialog::list() const {
    return controls_.get<QListWidget>(ControlRole::MeetingList);
}

void MeetingDialog::okPressed() {
    // Rows are collected from top to bottom, whatever order the user marked them in: marking row 4
    // and then row 1 gives {1, 4}.
    std::vector<int> marked;
    for (int p = 0; p < list()->count(); ++p) {
        if (list()->item(p)->isSelected())
            marked.push_back(p);
    }
    // Only a confirmed choice closes the dialog; after a refusal it stays open for another try.
    if (logic_.confirm(this, marked, static_cast<std::size_t>(list()->count())))
        accept();
}

} // namespace oddsconv::qt
