/*
 * Joins the main window's widgets, menus, refresh timer and notifier to the presenter. Qt signals
 * call presenter methods, and the presenter changes the window through the MainWindowView methods
 * implemented here. The constructor must make the controls, menus and timer before it loads the
 * presenter, because those methods use them without checking. The folder dialog is made on request
 * and deletes itself when finished.
 */
#include "qt/main_window.hpp"

#include "frontend/main_window_form.hpp"
#include "qt/qt_text.hpp"
#include "qt/twips.hpp"
#include "qt/version_box.hpp"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace oddsconv::qt {

// The presenter receives this window while controls_ is still null, so view methods that reach for
// a control work only once the body has made the widgets. Being declared last, presenter_ is also
// destroyed before the other members.
MainWindow::MainWindow(VenueTable venues, std::filesystem::path settingsPath, MessageBoxes& boxes,
                       QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      interface_(boxes), presenter_(*this, std::move(venues), std::move(settingsPath)) {
    const WindowForm& form = mainWindowForm();
    interface_.setOwner(this);
    nameWindow(this, form);

    // The client area; the panes keep their places when the window is resized.
    setCentralWidget(new QWidget(this));
    controls_ = std::make_unique<FormWidgets>(centralWidget(), form);
    for (const Pane pane : {Pane::Spat4, Pane::Dnet}) {
        QPushButton* convert = convertButton(pane);
        connect(convert, &QPushButton::clicked, this,
                [this, pane] { presenter_.convertPressed(pane); });
        // eventFilter makes Enter press the button; outside a dialog QPushButton reacts only to
        // the space bar by itself.
        convert->installEventFilter(this);
    }
    for (int index = 0; index < 4; ++index) {
        QPushButton* browse = browseButton(index);
        connect(browse, &QPushButton::clicked, this,
                [this, index] { presenter_.browsePressed(index); });
        browse->installEventFilter(this);
    }
    buildMenus();
    // The size of a QMainWindow includes its menu bar, so the bar's height is added to leave the
    // form's full client height to the panes.
    resize(twips(form.clientWidth), twips(form.clientHeight) + menuBar()->sizeHint().height());

    autoTimer_ = new QTimer(this);
    // Each setTimer call yields at most one timerFired; a further one needs a new call.
    autoTimer_->setSingleShot(true);
    connect(autoTimer_, &QTimer::timeout, this, [this] { presenter_.timerFired(); });

    // Connecting textChanged before this would report the saved folders as edits while they are
    // being filled in.
    presenter_.load();
    // Typed, or filled by the folder dialog; connected after loading.
    for (const FolderField f : kFolderFields)
        connect(field(f), &QLineEdit::textChanged, this, [this, f] { presenter_.folderEdited(f); });
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
    for (const MenuColumn& column : mainMenus()) {
        QMenu* menu = menuBar()->addMenu(toQString(column.caption));
        for (const MenuEntry& entry : column.entries) {
            if (entry.kind == MenuEntryKind::Separator) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(toQString(entry.caption));
            // Qt flips the mark of a checkable entry by itself on a click, before triggered is
            // sent.
            action->setCheckable(entry.kind == MenuEntryKind::Checkable);
            // Every entry except a separator must carry a role, since it is read without a check.
            const MenuRole role = *entry.role;
            // The presenter sets the check mark of a checkable entry.
            connect(action, &QAction::triggered, this,
                    [this, role] { presenter_.menuChosen(role); });
            menuEntries_.emplace_back(role, action);
        }
    }
}

QLineEdit* MainWindow::field(FolderField f) const {
    return controls_->get<QLineEdit>(fieldRole(f));
}

QPushButton* MainWindow::convertButton(Pane pane) const {
    return controls_->get<QPushButton>(convertRole(pane));
}

QPushButton* MainWindow::browseButton(int index) const {
    return controls_->get<QPushButton>(browseRole(index));
}

QPlainTextEdit* MainWindow::notes() const {
    return controls_->get<QPlainTextEdit>(ControlRole::Notes);
}

QAction* MainWindow::menuEntry(MenuRole role) const {
    const auto found = std::find_if(menuEntries_.begin(), menuEntries_.end(),
                                    [role](const auto& entry) { return entry.first == role; });
    if (found == menuEntries_.end())
        std::abort(); // a column, not an entry
    return found->second;
}

void MainWindow::setCaption(TextView caption) {
    setWindowTitle(toQString(caption));
}

void MainWindow::setNotes(TextView notes) {
    // The parameter hides the method of the same name, hence this->.
    this->notes()->setPlainText(toDisplayText(notes));
}

Text MainWindow::fieldText(FolderField f) const {
    return toText(field(f)->text());
}

// setText also sends textChanged, so after loading, a text that differs from the old one comes
// back to the presenter as folderEdited.
void MainWindow::setFieldText(FolderField f, TextView text) {
    field(f)->setText(toQString(text));
}

// Only the horizontal place changes; y stays as the form set it. Disabling the pane disables the
// controls inside it too.
void MainWindow::placePane(Pane pane, int leftTwips, bool shown) {
    QWidget* widget = control(paneRole(pane));
    widget->move(twips(leftTwips), widget->y());
    widget->setEnabled(shown);
    widget->setVisible(shown);
}

// A field takes the keys without one replacing its text.
void MainWindow::focus(ControlRole role) {
    QWidget* widget = control(role);
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->deselect();
}

// setChecked does not send triggered, so setting the mark here does not come back as menuChosen.
void MainWindow::setMenuEntry(MenuRole role, bool checked, bool enabled) {
    menuEntry(role)->setChecked(checked);
    menuEntry(role)->setEnabled(enabled);
}

void MainWindow::setTooltip(ControlRole role, TextView text) {
    control(role)->setToolTip(toDisplayText(text));
}

// No value just cancels the wait; a value starts it afresh. The count must fit an int, which is
// about 24 days in milliseconds.
void MainWindow::setTimer(std::optional<std::chrono::milliseconds> wait) {
    autoTimer_->stop();
    if (wait)
        autoTimer_->start(static_cast<int>(wait->count()));
}

// The notifications of the folders the automatic refresh serves, in the
// event loop: when changes come, the refresh takes them at once (no polling).
void MainWindow::watchNotifications() {
    // A notifier is bound to one descriptor for life. With one on descriptor 7, a 7 keeps it, a 9
    // replaces it and no descriptor removes it.
    const std::optional<int> descriptor = presenter_.notificationDescriptor();
    if (autoNotifier_ && (!descriptor || autoNotifier_->socket() != *descriptor)) {
        delete autoNotifier_;
        autoNotifier_ = nullptr;
    }
    if (descriptor && !autoNotifier_) {
        autoNotifier_ = new QSocketNotifier(*descriptor, QSocketNotifier::Read, this);
        connect(autoNotifier_, &QSocketNotifier::activated, this,
                [this] { presenter_.notificationsReady(); });
    }
}

void MainWindow::showVersionBox() {
    // Qualified because this method hides the free function of the same name.
    qt::showVersionBox(this);
}

// Makes and loads the dialog but does not show it; raiseFolderDialog does. folderDialog_ is a
// QPointer and becomes null when deleteLater takes effect, so folderDialogOpen stays true until
// the event loop has deleted the finished dialog.
void MainWindow::openFolderDialog(TextView fieldText) {
    folderDialog_ = new FolderDialog(
        this, drives_, [this](const Text& folder) { presenter_.folderChosen(folder); });
    connect(folderDialog_, &QDialog::finished, folderDialog_, &QObject::deleteLater);
    folderDialog_->load(fieldText);
}

// Needs an open dialog, unlike closeFolderDialog, which does nothing without one.
void MainWindow::raiseFolderDialog() {
    folderDialog_->show();
    folderDialog_->raise();
    folderDialog_->activateWindow();
}

void MainWindow::closeFolderDialog() {
    if (folderDialog_)
        folderDialog_->close();
}

// Enter on a focused button presses it, as it does on Windows; elsewhere in
// the window Enter keeps its own meaning.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        // Enter on the number pad carries KeypadModifier, so that one is masked out; Ctrl, Shift
        // or Alt with Enter goes on to the button.
        if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            button->click();
            // True ends the key press here, so the button does not see it as well.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The presenter is told while the window and its fields still exist; closing is never refused.
void MainWindow::closeEvent(QCloseEvent* event) {
    presenter_.closing();
    event->accept();
}

} // namespace oddsconv::qt
