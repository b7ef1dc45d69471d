#include "ui/fm_main.hpp"

#include "ui/fm_path.hpp"
#include "ui/fm_ver.hpp"
#include "ui/fonts.hpp"
#include "ui/message_boxes.hpp"
#include "ui/notes_text.hpp"
#include "ui/qt_text.hpp"
#include "ui/twips.hpp"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace oddsconv {

using namespace Qt::StringLiterals;

namespace {

constexpr int kOutOfWindow = twips(-20000);
constexpr int kSpatPane = 0;
constexpr int kDnetPane = 1;
constexpr int kNotesPane = 2;

} // namespace

FmMain::FmMain(VenueTable venues, std::filesystem::path settingsPath, MessageBoxes& boxes,
               QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      settingsPath_(std::move(settingsPath)), run_(venues), interface_(this, boxes) {
    setObjectName(u"FmMain"_s);
    // Loading step 1; each mode's caption replaces it.
    setWindowTitle(u"D-net"_s);

    // The client area; the panes keep their places when the window is resized.
    setCentralWidget(new QWidget(this));
    buildPane(kSpatPane, u"SPAT4 変換"_s);
    buildPane(kDnetPane, u"D-net 変換"_s);
    buildNotesPane(venues);
    buildMenus();
    resize(twips(6900), twips(2250) + menuBar()->sizeHint().height());

    const LoadedSettings settings = loadSettings(settingsPath_);
    text1_[0]->setText(toQString(settings.folders.spatPath));
    text2_[0]->setText(toQString(settings.folders.spatConv));
    text1_[1]->setText(toQString(settings.folders.dnetPath));
    text2_[1]->setText(toQString(settings.folders.dnetConv));
    convertMode_ = settings.convertMode;
    switch (convertMode_) {
    case ConvertMode::Spat4:
        showSpatPane();
        break;
    case ConvertMode::Dnet:
        showDnetPane();
        break;
    default:
        // 3, and any other value a settings file may hold: the notes pane,
        // where no convert button can start a run with a mode that refuses
        // every file. The value itself is kept and saved back as it came.
        showNotesPane();
        break;
    }
}

FmMain::~FmMain() = default;

void FmMain::buildPane(int index, const QString& convertCaption) {
    const auto i = static_cast<std::size_t>(index);
    auto* pane = new QWidget(centralWidget());
    pane->setObjectName(u"Picture1_%1"_s.arg(index));
    pane->setGeometry(twipsRect(index == kSpatPane ? 0 : -20000, 0, 6915, 2175));
    picture1_[i] = pane;

    auto folderFrame = [&](const QString& caption, int top, QLineEdit*& field, int button) {
        auto* frame = new QGroupBox(caption, pane);
        frame->setGeometry(twipsRect(60, top, 6800, 700));
        field = new QLineEdit(frame);
        field->setGeometry(twipsRect(105, 270, 6090, 285));
        auto* browse = new QPushButton(u"..."_s, frame);
        browse->setGeometry(twipsRect(6300, 270, 345, 285));
        browse->setObjectName(u"Command2_%1"_s.arg(button));
        connect(browse, &QPushButton::clicked, this, [this, button] { command2Click(button); });
        browse->installEventFilter(this);
        command2_[static_cast<std::size_t>(button)] = browse;
        return frame;
    };
    frame1_[i] = folderFrame(u"変換元"_s, 90, text1_[i], 2 * index);
    frame2_[i] = folderFrame(u"変換先"_s, 900, text2_[i], 2 * index + 1);
    text1_[i]->setObjectName(u"Text1_%1"_s.arg(index));
    text2_[i]->setObjectName(u"Text2_%1"_s.arg(index));

    auto* convert = new QPushButton(convertCaption, pane);
    convert->setObjectName(u"Command1_%1"_s.arg(index));
    convert->setGeometry(twipsRect(2100, 1710, 2670, 435));
    connect(convert, &QPushButton::clicked, this, [this, index] { command1Click(index); });
    convert->installEventFilter(this);
    command1_[i] = convert;
}

void FmMain::buildNotesPane(const VenueTable& venues) {
    auto* pane = new QWidget(centralWidget());
    pane->setObjectName(u"Picture1_2"_s);
    pane->setGeometry(twipsRect(-20000, 0, 6825, 2175));
    picture1_[kNotesPane] = pane;

    text3_ = new QPlainTextEdit(pane);
    text3_->setObjectName(u"Text3"_s);
    text3_->setGeometry(twipsRect(45, 45, 6750, 2055));
    text3_->setReadOnly(true);
    text3_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text3_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text3_->setFont(notesFont());
    text3_->setPlainText(toDisplayText(notesText(venues)));
}

void FmMain::buildMenus() {
    QMenu* menuFile = menuBar()->addMenu(u"ﾌｧｲﾙ(&F)"_s);
    menuFile->setObjectName(u"MenuFile"_s);
    menuSpat_ = menuFile->addAction(u"SPAT4変換(&S)"_s);
    menuSpat_->setObjectName(u"MenuSpat"_s);
    menuDnet_ = menuFile->addAction(u"D-net変換(&D)"_s);
    menuDnet_->setObjectName(u"MenuDnet"_s);
    menuFile->addSeparator()->setObjectName(u"MenuBlank2"_s);
    menuEnd_ = menuFile->addAction(u"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"_s);
    menuEnd_->setObjectName(u"MenuEnd"_s);

    QMenu* menuHelp = menuBar()->addMenu(u"ﾍﾙﾌﾟ(&H)"_s);
    menuHelp->setObjectName(u"MenuHelp"_s);
    menuWar_ = menuHelp->addAction(u"説明(&C)"_s);
    menuWar_->setObjectName(u"MenuWar"_s);
    menuHelp->addSeparator()->setObjectName(u"MenuBlank1"_s);
    menuVer_ = menuHelp->addAction(u"ﾊﾞｰｼﾞｮﾝ(&V)"_s);
    menuVer_->setObjectName(u"MenuVer"_s);

    connect(menuSpat_, &QAction::triggered, this, [this] {
        convertMode_ = ConvertMode::Spat4;
        showSpatPane();
    });
    connect(menuDnet_, &QAction::triggered, this, [this] {
        convertMode_ = ConvertMode::Dnet;
        showDnetPane();
    });
    connect(menuEnd_, &QAction::triggered, this, &QWidget::close);
    connect(menuWar_, &QAction::triggered, this, [this] {
        convertMode_ = ConvertMode::Notes;
        showNotesPane();
    });
    connect(menuVer_, &QAction::triggered, this, [this] { showVersionBox(this); });
}

// The shown pane stands at its left position and takes the keyboard focus in
// its first field; the others are moved out of the window, hidden and
// disabled, so that neither the eye nor a key reaches them. The focus moves
// before the others are hidden, so that it never passes through their fields
// (which would select a field's whole text, as the Tab key does).
void FmMain::showPane(int index, const QString& caption) {
    setWindowTitle(caption);
    QWidget* shown = picture1_[static_cast<std::size_t>(index)];
    shown->move(index == kNotesPane ? twips(30) : 0, shown->y());
    shown->setEnabled(true);
    shown->setVisible(true);
    if (index == kNotesPane) {
        text3_->setFocus(Qt::OtherFocusReason);
    } else {
        QLineEdit* first = text1_[static_cast<std::size_t>(index)];
        first->setFocus(Qt::OtherFocusReason);
        first->deselect();
    }
    for (int i = 0; i < static_cast<int>(picture1_.size()); ++i) {
        if (i == index)
            continue;
        QWidget* pane = picture1_[static_cast<std::size_t>(i)];
        pane->move(kOutOfWindow, pane->y());
        pane->setVisible(false);
        pane->setEnabled(false);
    }
}

// Enter on a focused button presses it, as it does on Windows; elsewhere in
// the window Enter keeps its own meaning.
bool FmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            button->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FmMain::showSpatPane() {
    showPane(kSpatPane, u"SPAT4"_s + u" "_s + u"ｵｯｽﾞ変換ﾂｰﾙ"_s + u" "_s + u"[ﾜｲﾄﾞ対応版]"_s);
}

void FmMain::showDnetPane() {
    showPane(kDnetPane, u"D-net"_s + u" "_s + u"ｵｯｽﾞ変換ﾂｰﾙ"_s);
}

void FmMain::showNotesPane() {
    showPane(kNotesPane, u"公営"_s + u"ｵｯｽﾞ変換ﾂｰﾙ"_s);
}

void FmMain::command1Click(int index) {
    const auto i = static_cast<std::size_t>(index);
    run_.setSourceFolder(toText(text1_[i]->text()));
    run_.setDestFolder(toText(text2_[i]->text()));
    // The pane's own service; the menus set ConvertMode to it before the pane
    // could be shown.
    run_.setConvertMode(index == kSpatPane ? ConvertMode::Spat4 : ConvertMode::Dnet);
    lastRunOutcome_ = run_.runConversion(interface_);
}

QLineEdit* FmMain::pickerField(std::int16_t target) const {
    switch (target) {
    case 1:
        return text1_[0];
    case 2:
        return text2_[0];
    case 3:
        return text1_[1];
    case 4:
        return text2_[1];
    default:
        return nullptr;
    }
}

void FmMain::command2Click(int index) {
    pickerTarget_ = static_cast<std::int16_t>(index + 1);
    if (!fmPath_) {
        fmPath_ = new FmPath(this, drives_);
        connect(fmPath_, &QDialog::accepted, this, &FmMain::pickerConfirmed);
        connect(fmPath_, &QDialog::finished, fmPath_, &QObject::deleteLater);
        QLineEdit* field = pickerField(pickerTarget_);
        fmPath_->load(field ? toText(field->text()) : Text());
    }
    // A chooser already open keeps its folder; its OK now serves this field.
    fmPath_->show();
    fmPath_->raise();
    fmPath_->activateWindow();
}

void FmMain::pickerConfirmed() {
    if (QLineEdit* field = pickerField(pickerTarget_); field && fmPath_)
        field->setText(toQString(fmPath_->path()));
}

FolderTexts FmMain::folderTexts() const {
    return {toText(text1_[0]->text()), toText(text2_[0]->text()), toText(text1_[1]->text()),
            toText(text2_[1]->text())};
}

void FmMain::saveSettingsOnce() {
    if (settingsSaved_)
        return;
    settingsSaved_ = true;
    // A failed write goes unnoticed, as every profile write does.
    saveSettings(settingsPath_, folderTexts(), convertMode_);
}

void FmMain::closeEvent(QCloseEvent* event) {
    // A close is never refused. The chooser goes with the window.
    saveSettingsOnce();
    if (fmPath_)
        fmPath_->close();
    event->accept();
}

} // namespace oddsconv
