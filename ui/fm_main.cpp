#include "ui/fm_main.hpp"

#include "frontend/accessible_names.hpp"
#include "ui/fm_path.hpp"
#include "ui/fm_ver.hpp"
#include "ui/fonts.hpp"
#include "ui/message_boxes.hpp"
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
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

namespace oddsconv {

using namespace Qt::StringLiterals;

namespace {

constexpr int kOutOfWindow = twips(-20000);

std::size_t at(Pane pane) {
    return static_cast<std::size_t>(paneIndex(pane));
}

} // namespace

FmMain::FmMain(VenueTable venues, std::filesystem::path settingsPath, MessageBoxes& boxes,
               QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      logic_(std::move(venues), std::move(settingsPath)), interface_(this, boxes) {
    setObjectName(u"FmMain"_s);
    // Loading step 1; each mode's caption replaces it.
    setWindowTitle(u"D-net"_s);

    // The client area; the panes keep their places when the window is resized.
    setCentralWidget(new QWidget(this));
    buildPane(Pane::Spat4, u"SPAT4 変換"_s);
    buildPane(Pane::Dnet, u"D-net 変換"_s);
    buildNotesPane();
    buildMenus();
    resize(twips(6900), twips(2250) + menuBar()->sizeHint().height());

    const FolderTexts folders = logic_.load();
    for (const FolderField f : kFolderFields) {
        field(f)->setText(toQString(fieldText(folders, f)));
        // Typed, or filled by the chooser.
        connect(field(f), &QLineEdit::textChanged, this,
                [this, f](const QString& text) { folderChanged(f, text); });
    }
    // A mode outside 1 to 3 shows the notes pane and is saved back as it came.
    showPane(logic_.shownPane());

    autoTimer_ = new QTimer(this);
    autoTimer_->setSingleShot(true);
    connect(autoTimer_, &QTimer::timeout, this, &FmMain::autoRefreshTick);
    const bool autoOn = logic_.startSavedAutoRefresh(folderTexts());
    showAutoRefresh(autoOn ? std::optional(clock_()) : std::nullopt);
}

FmMain::~FmMain() = default;

void FmMain::buildPane(Pane paneId, const QString& convertCaption) {
    const int index = paneIndex(paneId);
    const std::size_t i = at(paneId);
    auto* pane = new QWidget(centralWidget());
    pane->setObjectName(u"Picture1_%1"_s.arg(index));
    pane->setGeometry(twipsRect(paneId == Pane::Spat4 ? 0 : -20000, 0, 6915, 2175));
    picture1_[i] = pane;

    auto folderFrame = [&](const QString& caption, int top, QLineEdit*& edit, int button,
                           TextView fieldName, TextView browseName) {
        auto* frame = new QGroupBox(caption, pane);
        frame->setGeometry(twipsRect(60, top, 6800, 700));
        edit = new QLineEdit(frame);
        edit->setGeometry(twipsRect(105, 270, 6090, 285));
        auto* browse = new QPushButton(u"..."_s, frame);
        browse->setGeometry(twipsRect(6300, 270, 345, 285));
        browse->setObjectName(u"Command2_%1"_s.arg(button));
        connect(browse, &QPushButton::clicked, this, [this, button] { command2Click(button); });
        browse->installEventFilter(this);
        command2_[static_cast<std::size_t>(button)] = browse;
        edit->setAccessibleName(toQString(fieldName));
        browse->setAccessibleName(toQString(browseName));
        return frame;
    };
    frame1_[i] =
        folderFrame(u"変換元"_s, 90, text1_[i], 2 * index, kSourceFieldName, kBrowseSourceName);
    frame2_[i] =
        folderFrame(u"変換先"_s, 900, text2_[i], 2 * index + 1, kDestFieldName, kBrowseDestName);
    text1_[i]->setObjectName(u"Text1_%1"_s.arg(index));
    text2_[i]->setObjectName(u"Text2_%1"_s.arg(index));

    auto* convert = new QPushButton(convertCaption, pane);
    convert->setObjectName(u"Command1_%1"_s.arg(index));
    convert->setGeometry(twipsRect(2100, 1710, 2670, 435));
    connect(convert, &QPushButton::clicked, this, [this, paneId] { command1Click(paneId); });
    convert->installEventFilter(this);
    command1_[i] = convert;
}

void FmMain::buildNotesPane() {
    auto* pane = new QWidget(centralWidget());
    pane->setObjectName(u"Picture1_2"_s);
    pane->setGeometry(twipsRect(-20000, 0, 6825, 2175));
    picture1_[at(Pane::Notes)] = pane;

    text3_ = new QPlainTextEdit(pane);
    text3_->setObjectName(u"Text3"_s);
    text3_->setGeometry(twipsRect(45, 45, 6750, 2055));
    text3_->setReadOnly(true);
    text3_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text3_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text3_->setFont(notesFont());
    text3_->setAccessibleName(toQString(kNotesName));
    text3_->setPlainText(toDisplayText(logic_.notes()));
}

void FmMain::buildMenus() {
    QMenu* menuFile = menuBar()->addMenu(u"ﾌｧｲﾙ(&F)"_s);
    menuFile->setObjectName(u"MenuFile"_s);
    menuSpat_ = menuFile->addAction(u"SPAT4変換(&S)"_s);
    menuSpat_->setObjectName(u"MenuSpat"_s);
    menuDnet_ = menuFile->addAction(u"D-net変換(&D)"_s);
    menuDnet_->setObjectName(u"MenuDnet"_s);
    menuAuto_ = menuFile->addAction(u"自動変換(&A)"_s);
    menuAuto_->setObjectName(u"MenuAuto"_s);
    menuAuto_->setCheckable(true);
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

    connect(menuSpat_, &QAction::triggered, this, [this] { choosePane(Pane::Spat4); });
    connect(menuDnet_, &QAction::triggered, this, [this] { choosePane(Pane::Dnet); });
    connect(menuAuto_, &QAction::triggered, this, &FmMain::menuAutoToggled);
    connect(menuEnd_, &QAction::triggered, this, &QWidget::close);
    connect(menuWar_, &QAction::triggered, this, [this] { choosePane(Pane::Notes); });
    connect(menuVer_, &QAction::triggered, this, [this] { showVersionBox(this); });
}

void FmMain::choosePane(Pane pane) {
    logic_.choosePane(pane);
    showPane(pane);
    showAutoRefresh(logic_.autoRefresh() ? logic_.autoRefresh()->nextTick() : std::nullopt);
}

void FmMain::menuAutoToggled(bool checked) {
    const bool on = logic_.setAutoRefresh(checked, folderTexts());
    // The first refresh is due at once.
    showAutoRefresh(on ? std::optional(clock_()) : std::nullopt);
}

void FmMain::autoRefreshTick() {
    showAutoRefresh(logic_.autoRefreshTick(clock_()));
}

// A folder field of the pane the automatic refresh serves stops it.
void FmMain::folderChanged(FolderField f, const QString& text) {
    if (logic_.folderChanged(f, toText(text)))
        showAutoRefresh(std::nullopt);
}

// The state of the automatic refresh in the window: the menu's check, the
// caption's end, the convert button's tooltip, and the timer for the next
// look.
void FmMain::showAutoRefresh(std::optional<AutoRefresh::Clock::time_point> next) {
    menuAuto_->setChecked(logic_.autoRefreshOn());
    menuAuto_->setEnabled(logic_.autoRefreshMenuEnabled());
    setWindowTitle(toQString(logic_.caption()));
    const AutoRefresh* autoRefresh = logic_.autoRefresh();
    const std::optional<Pane> served = logic_.autoRefreshPane();
    for (const Pane pane : {Pane::Spat4, Pane::Dnet})
        command1_[at(pane)]->setToolTip(
            pane == served && autoRefresh ? toDisplayText(autoRefresh->tooltip()) : QString());
    autoTimer_->stop();
    if (next) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(*next - clock_());
        autoTimer_->start(static_cast<int>(std::clamp<std::int64_t>(wait.count(), 0, 86'400'000)));
    }
    watchNotifications();
}

// The notifications of the folders the automatic refresh serves, in the
// event loop: when changes come, the refresh takes them at once (no polling).
void FmMain::watchNotifications() {
    const AutoRefresh* autoRefresh = logic_.autoRefresh();
    const std::optional<int> descriptor = autoRefresh && logic_.autoRefreshOn()
                                              ? autoRefresh->notificationDescriptor()
                                              : std::nullopt;
    if (autoNotifier_ && (!descriptor || autoNotifier_->socket() != *descriptor)) {
        delete autoNotifier_;
        autoNotifier_ = nullptr;
    }
    if (descriptor && !autoNotifier_) {
        autoNotifier_ = new QSocketNotifier(*descriptor, QSocketNotifier::Read, this);
        connect(autoNotifier_, &QSocketNotifier::activated, this,
                [this] { showAutoRefresh(logic_.autoRefreshNotified(clock_())); });
    }
}

// The shown pane stands at its left position and takes the keyboard focus in
// its first field; the others are moved out of the window, hidden and
// disabled, so that neither the eye nor a key reaches them. The focus moves
// before the others are hidden, so that it never passes through their fields
// (which would select a field's whole text, as the Tab key does).
void FmMain::showPane(Pane paneId) {
    setWindowTitle(
        toQString(paneId == logic_.shownPane() ? logic_.caption() : paneCaption(paneId)));
    QWidget* shown = picture1_[at(paneId)];
    shown->move(paneId == Pane::Notes ? twips(30) : 0, shown->y());
    shown->setEnabled(true);
    shown->setVisible(true);
    if (paneId == Pane::Notes) {
        text3_->setFocus(Qt::OtherFocusReason);
    } else {
        QLineEdit* first = text1_[at(paneId)];
        first->setFocus(Qt::OtherFocusReason);
        first->deselect();
    }
    for (const Pane other : kPanes) {
        if (other == paneId)
            continue;
        QWidget* pane = picture1_[at(other)];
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

void FmMain::command1Click(Pane pane) {
    logic_.convert(pane, toText(field(sourceFieldOf(pane))->text()),
                   toText(field(destFieldOf(pane))->text()), interface_);
    showAutoRefresh(std::nullopt); // a convert by hand stops the automatic refresh
}

QLineEdit* FmMain::field(FolderField f) const {
    const std::size_t pane = at(paneOfField(f));
    return isSourceField(f) ? text1_[pane] : text2_[pane];
}

void FmMain::command2Click(int index) {
    logic_.pressBrowse(index);
    if (!fmPath_) {
        fmPath_ = new FmPath(this, drives_);
        connect(fmPath_, &QDialog::accepted, this, &FmMain::pickerConfirmed);
        connect(fmPath_, &QDialog::finished, fmPath_, &QObject::deleteLater);
        const std::optional<FolderField> target = logic_.pickerField();
        fmPath_->load(target ? toText(field(*target)->text()) : Text());
    }
    // A chooser already open keeps its folder; its OK now serves this field.
    fmPath_->show();
    fmPath_->raise();
    fmPath_->activateWindow();
}

void FmMain::pickerConfirmed() {
    if (const std::optional<FolderField> target = logic_.pickerField(); target && fmPath_)
        field(*target)->setText(toQString(fmPath_->path()));
}

FolderTexts FmMain::folderTexts() const {
    FolderTexts texts;
    for (const FolderField f : kFolderFields)
        fieldText(texts, f) = toText(field(f)->text());
    return texts;
}

void FmMain::saveSettingsOnce() {
    logic_.saveOnce(folderTexts());
}

void FmMain::closeEvent(QCloseEvent* event) {
    // A close is never refused. The chooser goes with the window.
    saveSettingsOnce();
    if (fmPath_)
        fmPath_->close();
    event->accept();
}

} // namespace oddsconv
