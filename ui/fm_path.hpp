// The folder chooser: a drive list and a directory list; OK hands the open
// folder to the field the chooser serves. It does not block the main window.
#pragma once

#include "frontend/folder_chooser.hpp"
#include "text/unicode.hpp"
#include "ui/drive_list.hpp"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace oddsconv {

class DirectoryList;

class FmPath : public QDialog {
    Q_OBJECT

public:
    explicit FmPath(QWidget* parent = nullptr, const DriveSource& drives = mountedFileSystems);

    // Loading: opens the field's folder when it exists, otherwise the current
    // folder of the process; the drive list shows that folder's drive.
    void load(TextView fieldText);

    // The open folder of the directory list.
    const Text& path() const;

    const Text& previousDrive() const { return logic_.previousDrive(); }

    QComboBox* drive1() const { return drive1_; }
    DirectoryList* dir1() const { return dir1_; }
    QPushButton* command1() const { return command1_; }
    QPushButton* command2() const { return command2_; }

private:
    void drive1Change(int index);
    void showDrive();

    QComboBox* drive1_;
    DirectoryList* dir1_;
    QPushButton* command1_;
    QPushButton* command2_;
    FolderChooserLogic logic_;
};

} // namespace oddsconv
