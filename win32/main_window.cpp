#include "win32/main_window.hpp"

#include "frontend/main_window_form.hpp"
#include "win32/control_ids.hpp"
#include "win32/main_menu.hpp"
#include "win32/message_loop.hpp"
#include "win32/version_box.hpp"
#include "win32/win32_text.hpp"

#include <algorithm>

namespace oddsconv::win32 {

namespace {

// The timer of the automatic refresh, set anew for each next look.
constexpr UINT_PTR kAutoTimer = 1;

} // namespace

MainWindow::MainWindow(VenueTable venues, std::filesystem::path settingsPath, MessageBoxes& boxes)
    : FormWindow(mainWindowForm()), interface_(boxes),
      presenter_(*this, std::move(venues), std::move(settingsPath)) {
    if (!createForm(nullptr, buildMenuBar(mainMenus())))
        return;
    interface_.setOwner(hwnd());
    // The convert buttons' tooltips tell how the last automatic refresh went.
    tooltips_.create(hwnd());
    for (const Pane pane : {Pane::Spat4, Pane::Dnet})
        tooltips_.add(convertButton(pane));
    // The automatic refresh's notifications, waited on in the message loop
    // beside the messages: changes reach it at once, with nothing polled.
    setWaitedHandles([this] { return presenter_.notificationHandles(); },
                     [this] { presenter_.notificationsReady(); });
    presenter_.load();
}

MainWindow::~MainWindow() {
    setWaitedHandles({}, {});
    folderDialog_.reset();
}

// Fonts, controls and the window's size for the DPI of its screen. Nothing
// is laid out again when the user resizes the window.
void MainWindow::place(UINT dpi) {
    FormWindow::place(dpi);
    notesFont_.make(kNotesFace, kFacePoints, dpi, Font::Pitch::Fixed);
    SendMessageW(notes(), WM_SETFONT, reinterpret_cast<WPARAM>(notesFont_.handle()), TRUE);
}

void MainWindow::show(int how) {
    ShowWindow(hwnd(), how);
    UpdateWindow(hwnd());
    if (focusControl())
        SetFocus(focusControl());
}

bool MainWindow::usable(ControlRole role) const {
    HWND widget = control(role);
    return IsWindowEnabled(widget) && IsWindowEnabled(GetParent(widget));
}

void MainWindow::onCommand(int id, int code) {
    for (const MenuColumn& column : mainMenus()) {
        for (const MenuEntry& entry : column.entries) {
            if (entry.role && menuId(*entry.role) == id) {
                presenter_.menuChosen(*entry.role);
                return;
            }
        }
    }
    const std::optional<ControlRole> role = roleOf(id);
    if (!role)
        return;
    // A field changes also in a pane that is hidden (by the folder dialog).
    if (const std::optional<FolderField> field = fieldOfRole(*role)) {
        if (code == EN_CHANGE)
            presenter_.folderEdited(*field);
        return;
    }
    if (!usable(*role))
        return;
    if (const std::optional<Pane> pane = paneOfConvert(*role))
        presenter_.convertPressed(*pane);
    else if (const std::optional<int> index = browseIndex(*role))
        presenter_.browsePressed(*index);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kAutoTimer) {
            KillTimer(hwnd(), kAutoTimer);
            presenter_.timerFired();
            return 0;
        }
        break;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // The session ends: a run in progress (at one of its questions)
        // ends at its next safe point with the destination as it was, and
        // the settings are saved as on every other close.
        if (wParam)
            presenter_.sessionEnding();
        return 0;
    case WM_DESTROY:
        saveSettingsOnce();
        return 0;
    default:
        break;
    }
    return FormWindow::handle(message, wParam, lParam);
}

void MainWindow::saveSettingsOnce() {
    if (isOpen())
        presenter_.saveOnce();
}

void MainWindow::setCaption(TextView caption) {
    setWindowText(hwnd(), caption);
}

// The notes text has CR LF between its lines, as the field wants them.
void MainWindow::setNotes(TextView text) {
    SetWindowTextW(notes(), displayText(text).c_str());
}

Text MainWindow::fieldText(FolderField f) const {
    return windowTextOf(field(f));
}

// A field's new text, with the caret after its end.
void MainWindow::setFieldText(FolderField f, TextView text) {
    HWND edit = field(f);
    setWindowText(edit, text);
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit));
    SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
}

void MainWindow::placePane(Pane pane, int leftTwips, bool shown) {
    HWND widget = control(paneRole(pane));
    layout().move(widget, leftTwips);
    layout().apply(widget, dpiOf(hwnd()));
    EnableWindow(widget, shown ? TRUE : FALSE);
    ShowWindow(widget, shown ? SW_SHOWNA : SW_HIDE);
}

void MainWindow::setMenuEntry(MenuRole role, bool checked, bool enabled) {
    HMENU menu = GetMenu(hwnd());
    const auto id = static_cast<UINT>(menuId(role));
    CheckMenuItem(menu, id,
                  static_cast<UINT>(MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED)));
    EnableMenuItem(menu, id, static_cast<UINT>(MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)));
}

void MainWindow::setTimer(std::optional<std::chrono::milliseconds> wait) {
    KillTimer(hwnd(), kAutoTimer);
    if (wait)
        SetTimer(hwnd(), kAutoTimer,
                 std::max(static_cast<UINT>(wait->count()), static_cast<UINT>(USER_TIMER_MINIMUM)),
                 nullptr);
}

void MainWindow::showVersionBox() {
    win32::showVersionBox(hwnd());
}

FolderDialog* MainWindow::folderDialog() const {
    return folderDialog_ && folderDialog_->isOpen() ? folderDialog_.get() : nullptr;
}

void MainWindow::openFolderDialog(TextView fieldText) {
    folderDialog_ = std::make_unique<FolderDialog>(
        hwnd(), drives_, [this](const Text& folder) { presenter_.folderChosen(folder); });
    folderDialog_->load(fieldText);
}

void MainWindow::closeFolderDialog() {
    if (folderDialog())
        DestroyWindow(folderDialog_->hwnd());
}

// A close is never refused.
void MainWindow::closeWindow() {
    if (!isOpen())
        return;
    presenter_.closing();
    DestroyWindow(hwnd());
}

} // namespace oddsconv::win32
