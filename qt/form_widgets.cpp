/*
 * Turns a form's description into Qt widgets. The constructor goes through the controls in order,
 * makes each by its kind, places it and records it under its role, and later lookups search that
 * record. The Qt parents own the widgets, so the record holds plain pointers that are good only as
 * long as the window lives.
 */
#include "qt/form_widgets.hpp"

#include "qt/directory_list.hpp"
#include "qt/fonts.hpp"
#include "qt/qt_text.hpp"
#include "qt/twips.hpp"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>

namespace oddsconv::qt {

namespace {

// A kind that no case handles gets a plain QWidget, so the result is never null.
QWidget* makeWidget(const ControlForm& control, QWidget* parent) {
    const QString caption = toQString(control.caption);
    switch (control.kind) {
    case ControlKind::Pane:
        return new QWidget(parent);
    case ControlKind::Frame:
        return new QGroupBox(caption, parent);
    case ControlKind::Field:
        return new QLineEdit(parent);
    // Push buttons in a QDialog are auto-default, so Enter would press whichever has the focus.
    // Turning that off leaves Enter to the button the form names.
    case ControlKind::Button: {
        auto* button = new QPushButton(caption, parent);
        // Enter presses the default button of a dialog; Esc rejects a dialog,
        // which is what its cancel button does.
        if (control.flags.enterPresses)
            button->setDefault(true);
        else
            button->setAutoDefault(false);
        return button;
    }
    case ControlKind::NotesText: {
        auto* notes = new QPlainTextEdit(parent);
        notes->setReadOnly(true);
        notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        notes->setFont(notesFont());
        return notes;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(caption, parent);
        if (control.flags.centred)
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return label;
    }
    case ControlKind::DriveList:
        return new QComboBox(parent);
    case ControlKind::DirectoryList:
        return new DirectoryList(parent);
    case ControlKind::MarkList: {
        // Each click marks or unmarks one line.
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        return list;
    }
    case ControlKind::Box: {
        auto* box = new QFrame(parent);
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return box;
    }
    }
    return new QWidget(parent);
}

} // namespace

FormWidgets::FormWidgets(QWidget* client, const WindowForm& form) {
    for (const ControlForm& control : form.controls) {
        // A parent must stand before its children in form.controls: the lookup sees only widgets
        // already recorded and aborts on others.
        QWidget* parent = control.parent ? (*this)[*control.parent] : client;
        QWidget* widget = makeWidget(control, parent);
        // Qt counts a child's place from its parent's corner, so the rect of a control in a pane
        // is relative to that pane.
        widget->setGeometry(twipsRect(control.rect));
        if (!control.accessibleName.empty())
            widget->setAccessibleName(toQString(control.accessibleName));
        widgets_.emplace_back(control.role, widget);
    }
}

// Never returns null. get() casts the result without a check, so its caller must name the class
// that makeWidget makes for the control's kind.
QWidget* FormWidgets::operator[](ControlRole role) const {
    const auto found = std::find_if(widgets_.begin(), widgets_.end(),
                                    [role](const auto& entry) { return entry.first == role; });
    if (found == widgets_.end())
        std::abort(); // a role of another form
    return found->second;
}

void nameWindow(QWidget* window, const WindowForm& form) {
    window->setObjectName(QString::fromLatin1(form.name.data(), std::ssize(form.name)));
    window->setWindowTitle(toQString(form.caption));
}

// The fixed-size hint only affects the window frame on Windows; the size itself is held by
// setFixedSize, as FolderDialog does.
Qt::WindowFlags dialogFlags() {
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

} // namespace oddsconv::qt
