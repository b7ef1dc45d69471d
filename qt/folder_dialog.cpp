/*
 * Builds the folder dialog from its form and joins its widgets to the presenter. Drive choices,
 * opened folders and OK go to the presenter, which has this dialog as its view and works the
 * widgets through listFolder, showDrive and closeDialog.
 */
#include "qt/folder_dialog.hpp"

#include "frontend/folder_dialog_form.hpp"
#include "qt/directory_list.hpp"
#include "qt/qt_text.hpp"
#include "qt/twips.hpp"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace oddsconv::qt {

FolderDialog::FolderDialog(QWidget* parent, const DriveSource& drives,
                           FolderDialogPresenter::Confirmed confirmed)
    : QDialog(parent, dialogFlags()), controls_(this, folderDialogForm()),
      presenter_(*this, drives(), std::move(confirmed)) {
    const WindowForm& form = folderDialogForm();
    nameWindow(this, form);
    setModal(false);

    // The rows keep the order of the presenter's drives, so a row number is also the drive's index
    // in driveChosen and showDrive.
    for (const Text& drive : presenter_.drives())
        driveList()->addItem(toQString(drive));
    // QComboBox sends activated only for a choice by the user, so showDrive does not come back as
    // driveChosen.
    connect(driveList(), &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            presenter_.driveChosen(static_cast<std::size_t>(index));
    });
    connect(directoryList(), &DirectoryList::opened, this,
            [this] { presenter_.folderOpened(directoryList()->path()); });
    connect(controls_.get<QPushButton>(ControlRole::FolderOk), &QPushButton::clicked, this,
            [this] { presenter_.okPressed(); });
    // The Esc key rejects a dialog, as this button does.
    connect(controls_.get<QPushButton>(ControlRole::FolderCancel), &QPushButton::clicked, this,
            &QDialog::reject);

    // The client area at a fixed place from the top left corner of the screen.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // The corner is added to the screen's own origin, so the dialog opens on the parent's screen
    // even when that one does not start at 0,0.
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const QSize size = twipsSize(form.clientWidth, form.clientHeight);
    setGeometry(QRect(origin + twipsRect(form.corner).topLeft(), size));
    setFixedSize(size);
    // The directory list has the keyboard focus.
    directoryList()->setFocus(Qt::OtherFocusReason);
}

QComboBox* FolderDialog::driveList() const {
    return controls_.get<QComboBox>(ControlRole::DriveList);
}

DirectoryList* FolderDialog::directoryList() const {
    return controls_.get<DirectoryList>(ControlRole::DirectoryList);
}

// Returns the path as the list holds it after opening, which may differ from the text passed in.
// On failure the list keeps its former folder.
std::optional<Text> FolderDialog::listFolder(TextView folder) {
    if (!directoryList()->setPath(folder))
        return std::nullopt;
    return directoryList()->path();
}

// Index -1 leaves the combo box with no drive selected.
void FolderDialog::showDrive(std::optional<std::size_t> index) {
    driveList()->setCurrentIndex(index ? static_cast<int>(*index) : -1);
}

} // namespace oddsconv::qt
