#include "ui/fm_path.hpp"

#include "frontend/accessible_names.hpp"
#include "ui/directory_list.hpp"
#include "ui/qt_text.hpp"
#include "ui/twips.hpp"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <filesystem>
#include <optional>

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
      logic_(drives(), [this](TextView folder) -> std::optional<Text> {
          if (!dir1_->setPath(folder))
              return std::nullopt;
          return dir1_->path();
      }) {
    setObjectName(u"FmPath"_s);
    setWindowTitle(u"ﾌｫﾙﾀﾞの指定"_s);
    setModal(false);

    drive1_ = new QComboBox(this);
    drive1_->setObjectName(u"Drive1"_s);
    drive1_->setGeometry(twipsRect(90, 105, 3345, 300));
    drive1_->setAccessibleName(toQString(kDriveListName));
    for (const Text& drive : logic_.drives())
        drive1_->addItem(toQString(drive));
    connect(drive1_, &QComboBox::activated, this, &FmPath::drive1Change);

    dir1_ = new DirectoryList(this);
    dir1_->setObjectName(u"Dir1"_s);
    dir1_->setGeometry(twipsRect(90, 525, 3300, 3030));
    dir1_->setAccessibleName(toQString(kDirectoryListName));
    // The drive list follows the folder opened.
    connect(dir1_, &DirectoryList::pathChanged, this, [this] {
        logic_.folderOpened(dir1_->path());
        showDrive();
    });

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

    // The directory list starts in the current folder of the process, and
    // has the keyboard focus.
    logic_.load(Text(), currentFolder());
    showDrive();
    dir1_->setFocus(Qt::OtherFocusReason);
}

const Text& FmPath::path() const {
    return dir1_->path();
}

void FmPath::load(TextView fieldText) {
    logic_.load(fieldText, currentFolder());
    showDrive();
}

// The drive of the folder listed, or none when no drive holds it.
void FmPath::showDrive() {
    const std::optional<std::size_t> shown = logic_.shownDriveIndex();
    drive1_->setCurrentIndex(shown ? static_cast<int>(*shown) : -1);
}

void FmPath::drive1Change(int index) {
    if (index < 0)
        return;
    // A drive that cannot be read is set back silently.
    logic_.changeDrive(static_cast<std::size_t>(index));
    showDrive();
}

} // namespace oddsconv
