#include "ui/fm_uy.hpp"

#include "engine/meeting_choice.hpp"
#include "ui/message_boxes.hpp"
#include "ui/qt_text.hpp"
#include "ui/twips.hpp"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace oddsconv {

using namespace Qt::StringLiterals;

FmUY::FmUY(const std::vector<Text>& lines, MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      boxes_(boxes) {
    setObjectName(u"FmUY"_s);
    setWindowTitle(u"投票要項の選択"_s);
    setFixedSize(twipsSize(2385, 2730));

    label1_ = new QLabel(u"変換する開催を３場まで選択"_s, this);
    label1_->setObjectName(u"Label1"_s);
    label1_->setGeometry(twipsRect(105, 90, 4140, 300));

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
    connect(command1_, &QPushButton::clicked, this, &FmUY::command1Click);
}

void FmUY::command1Click() {
    std::vector<int> marked;
    for (int p = 0; p < list1_->count(); ++p) {
        if (list1_->item(p)->isSelected())
            marked.push_back(p);
    }
    auto choice = checkMeetingChoice(marked, static_cast<std::size_t>(list1_->count()));
    if (!choice) {
        // The one box without the program's title: the platform gives its own.
        boxes_.show(this,
                    {QString(), toQString(kChoiceRefused), MessageIcon::Error, MessageButtons::Ok});
        return;
    }
    choice_ = std::move(*choice);
    accept();
}

} // namespace oddsconv
