/*
 * Builds a fixed-size dialog with a caption, a multi-selection list and an OK button, and turns
 * the marked rows into a checked choice. OK collects the marked rows and passes them to
 * checkMeetingChoice. A refusal shows a box and leaves the dialog open; a valid result is stored
 * in choice_ before the dialog closes. The caller reads choice() after the dialog has ended.
 */
#include "ui/fm_uy.hpp"

#include "engine/meeting_choice.hpp"
#include "frontend/label_fit.hpp"
#include "ui/message_boxes.hpp"
#include "ui/qt_text.hpp"
#include "ui/twips.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace oddsconv {

using namespace Qt::StringLiterals;

namespace {

constexpr int kClientWidth = 2385;
constexpr int kClientHeight = 2730;
constexpr int kLabelLeft = 105;
constexpr int kLabelWidth = 4140;
// Qt's logical pixels.
constexpr int kPixelsPerInch = 1440 / kTwipsPerPixel;

} // namespace

FmUY::FmUY(const std::vector<Text>& lines, MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      boxes_(boxes) {
    setObjectName(u"FmUY"_s);
    setWindowTitle(u"投票要項の選択"_s);

    // The label and the dialog as wide as the caption needs in its font, at
    // least as the layout has them.
    label1_ = new QLabel(u"変換する開催を３場まで選択"_s, this);
    label1_->setObjectName(u"Label1"_s);
    const int caption = label1_->fontMetrics().horizontalAdvance(label1_->text());
    // The caption is measured in pixels but the layout is in twips, so it is converted at 96
    // pixels per inch (1440 / 15) before the fit.
    const LabelFit fit =
        fitLabel(twipsOfPixels(caption, kPixelsPerInch), kLabelLeft, kLabelWidth, kClientWidth);
    label1_->setGeometry(twipsRect(kLabelLeft, 90, fit.labelWidth, 300));
    setFixedSize(twipsSize(fit.clientWidth, kClientHeight));

    // Each click marks or unmarks one line.
    list1_ = new QListWidget(this);
    list1_->setObjectName(u"List1"_s);
    list1_->setSelectionMode(QAbstractItemView::MultiSelection);
    list1_->setGeometry(twipsRect(150, 345, 2055, 1860));
    for (const Text& line : lines)
        list1_->addItem(toQString(line));

    command1_ = new QPushButton(u"OK"_s, this);
    command1_->setObjectName(u"Command1"_s);
    command1_->setGeometry(twipsRect(180, 2280, 2010, 405));
    command1_->setDefault(true);
    // Connected to the check, not straight to accept, so a refused selection cannot close the
    // dialog.
    connect(command1_, &QPushButton::clicked, this, &FmUY::command1Click);
}

void FmUY::command1Click() {
    std::vector<int> marked;
    // Walking the rows from the top makes the positions ascending: rows 0 and 2 marked give {0,
    // 2}.
    for (int p = 0; p < list1_->count(); ++p) {
        if (list1_->item(p)->isSelected())
            marked.push_back(p);
    }
    auto choice = checkMeetingChoice(marked, static_cast<std::size_t>(list1_->count()));
    if (!choice) {
        // The program's title, as on every other box.
        boxes_.show(this, {messageTitle(), toQString(kChoiceRefused), MessageIcon::Error,
                           MessageButtons::Ok});
        // Returning without accept keeps the dialog open with its marks, and choice_ stays empty.
        return;
    }
    // Stored before accept, which ends exec, so the caller finds the choice in place.
    choice_ = std::move(*choice);
    accept();
}

} // namespace oddsconv
