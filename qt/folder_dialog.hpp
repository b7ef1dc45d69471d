// The folder dialog: a drive list and a directory list; OK hands the open
// folder to the field it serves. It does not block the main window.
#pragma once

#include "frontend/folder_dialog_presenter.hpp"
#include "qt/drive_list.hpp"
#include "qt/form_widgets.hpp"

#include <QDialog>

class QComboBox;

namespace oddsconv::qt {

class DirectoryList;

class FolderDialog final : public QDialog, private FolderDialogView {
    Q_OBJECT

public:
    FolderDialog(QWidget* parent, const DriveSource& drives,
                 FolderDialogPresenter::Confirmed confirmed);

    // Loading: opens the field's folder when it exists, otherwise the current
    // folder of the process; the drive list shows that folder's drive.
    void load(TextView fieldText) { presenter_.load(fieldText); }

    const FolderDialogPresenter& presenter() const { return presenter_; }
    QWidget* control(ControlRole role) const { return controls_[role]; }
    QComboBox* driveList() const;
    DirectoryList* directoryList() const;

private:
    std::optional<Text> listFolder(TextView folder) override;
    void showDrive(std::optional<std::size_t> index) override;
    void closeDialog() override { accept(); }

    FormWidgets controls_;
    FolderDialogPresenter presenter_;
};

} // namespace oddsconv::qt
