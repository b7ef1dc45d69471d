#include "ui/fm_path.hpp"

#include "engine/file_system.hpp"
#include "ui/directory_list.hpp"
#include "ui/qt_text.hpp"
#include "ui/twips.hpp"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <filesystem>

namespace oddsconv {

using namespace Qt::StringLiterals;

namespace {

Text currentFolder() {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? Text(U"/") : fromUtf8(folder.native());
}

} // namespace

FmPath::FmPath(QWidget* parent, const DriveSource& drives)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      drives_(drives()) {
    setObjectName(u"FmPath"_s);
    setWindowTitle(u"ﾌｫﾙﾀﾞの指定"_s);
    setModal(false);

    drive1_ = new QComboBox(this);
    drive1_->setObjectName(u"Drive1"_s);
    drive1_->setGeometry(twipsRect(90, 105, 3345, 300));
    for (const Text& drive : drives_)
        drive1_->addItem(toQString(drive));
    connect(drive1_, &QComboBox::activated, this, &FmPath::drive1Change);

    dir1_ = new DirectoryList(this);
    dir1_->setObjectName(u"Dir1"_s);
    dir1_->setGeometry(twipsRect(90, 525, 3300, 3030));
    connect(dir1_, &DirectoryList::pathChanged, this,
            [this] { driveFolders_[previousDrive_] = dir1_->path(); });

    command1_ = new QPushButton(u"OK"_s, this);
    command1_->setObjectName(u"Command1"_s);
    command1_->setGeometry(twipsRect(360, 3675, 1515, 360));
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);

    // The Esc key rejects a dialog, as this button does.
    command2_ = new QPushButton(u"ｷｬﾝｾﾙ"_s, this);
    command2_->setObjectName(u"Command2"_s);
    command2_->setGeometry(twipsRect(1890, 3675, 1515, 360));
    command2_->setAutoDefault(false);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);

    // The client area at a fixed place from the top left corner of the screen.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    setGeometry(QRect(origin + twipsRect(6045, 1380, 0, 0).topLeft(), twipsSize(3480, 4080)));
    setFixedSize(twipsSize(3480, 4080));

    // The directory list starts in the current folder of the process.
    const Text here = currentFolder();
    previousDrive_ = driveOf(here, drives_);
    showDrive(previousDrive_);
    dir1_->setPath(here);
}

const Text& FmPath::path() const {
    return dir1_->path();
}

void FmPath::load(TextView fieldText) {
    const Text here = currentFolder();
    previousDrive_ = driveOf(here, drives_);
    showDrive(previousDrive_);
    if (!(systemFileSystem().folderExists(fieldText) && dir1_->setPath(fieldText)))
        dir1_->setPath(here);
}

void FmPath::showDrive(const Text& drive) {
    const auto it = std::find(drives_.begin(), drives_.end(), drive);
    if (it != drives_.end())
        drive1_->setCurrentIndex(static_cast<int>(it - drives_.begin()));
}

bool FmPath::openDrive(const Text& drive) {
    const auto known = driveFolders_.find(drive);
    if (known != driveFolders_.end() && dir1_->setPath(known->second))
        return true;
    return dir1_->setPath(drive);
}

void FmPath::drive1Change(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= drives_.size())
        return;
    const Text chosen = drives_[static_cast<std::size_t>(index)];
    const Text previous = previousDrive_;
    previousDrive_ = chosen;
    if (openDrive(chosen))
        return;
    // A drive that cannot be read: silently back to the one before, and to
    // the folder that was open there.
    previousDrive_ = previous;
    showDrive(previous);
    openDrive(previous);
}

} // namespace oddsconv
