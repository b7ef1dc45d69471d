/*
 * Connects a drive list and a directory list to a presenter. Notifications from the controls
 * become presenter calls, and the presenter acts on the controls through listFolder, showDrive and
 * closeDialog. The drive list is filled in the presenter's order, so a position in it can be
 * passed on as the drive's index. A double-click is not acted on at once but comes back as a
 * posted message, which openLine then serves.
 */
#include "win32/folder_dialog.hpp"

#include "frontend/folder_dialog_form.hpp"
#include "win32/control_ids.hpp"
#include "win32/win32_text.hpp"

namespace oddsconv::win32 {

namespace {

// A double-click opens its line once the list has finished with the click.
constexpr UINT kOpenLine = WM_APP + 1;

} // namespace

FolderDialog::FolderDialog(HWND owner, const DriveSource& drives,
                           FolderDialogPresenter::Confirmed confirmed)
    : FormWindow(folderDialogForm()), presenter_(*this, drives(), std::move(confirmed)) {
    // createForm() calls place() of this class while directoryList_ has no control yet; it is
    // attached further down.
    if (!createForm(owner))
        return;
    for (const Text& drive : presenter_.drives())
        SendMessageW(driveList(), CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(driveLine(drive)).c_str()));
    directoryList_.attach(control(ControlRole::DirectoryList));
    directoryList_.setDpi(dpiOf(hwnd()));
    // The directory list has the keyboard focus.
    setFocusControl(directoryList_.handle());
}

void FolderDialog::place(UINT dpi) {
    FormWindow::place(dpi);
    // A drop-down list's height includes its open list.
    const RECT drive = pixelRect(form().control(ControlRole::DriveList).rect, dpi);
    // One height for the closed field and one for each line of the open list. This comes after
    // FormWindow::place(), which sets the plain height of the form.
    SetWindowPos(driveList(), nullptr, 0, 0, drive.right - drive.left,
                 (drive.bottom - drive.top) * (kDriveListLines + 1), SWP_NOMOVE | SWP_NOZORDER);
    // False during createForm(), before the constructor has attached the list.
    if (directoryList_.handle())
        directoryList_.setDpi(dpi);
}

void FolderDialog::show() {
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
}

std::optional<Text> FolderDialog::listFolder(TextView folder) {
    if (!directoryList_.setPath(folder))
        return std::nullopt;
    // The path is the one the list holds after the change, not the text passed in.
    return directoryList_.path();
}

void FolderDialog::showDrive(std::optional<std::size_t> index) {
    // Position -1 clears the selection. CB_SETCURSEL sends no CBN_SELCHANGE, so this does not lead
    // back into driveChanged().
    SendMessageW(driveList(), CB_SETCURSEL,
                 index ? static_cast<WPARAM>(*index) : static_cast<WPARAM>(-1), 0);
}

void FolderDialog::driveChanged() {
    const LRESULT index = SendMessageW(driveList(), CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL is negative when no drive is selected; the presenter is then not told.
    if (index >= 0)
        presenter_.driveChosen(static_cast<std::size_t>(index));
}

// The drive list follows the folder opened.
void FolderDialog::openLine(int line) {
    const Text folder = directoryList_.folderOfLine(line);
    // The presenter hears of the folder only after the list has opened it, so a failed change
    // leaves it as it was.
    if (!folder.empty() && directoryList_.setPath(folder))
        presenter_.folderOpened(directoryList_.path());
}

void FolderDialog::onCommand(int id, int code) {
    switch (id) {
    case IDOK:
        // The open folder, not the highlighted line.
        presenter_.okPressed();
        return;
    case IDCANCEL:
        presenter_.cancelPressed();
        return;
    // Moving through the open list also sends CBN_SELCHANGE, which is skipped until CBN_CLOSEUP.
    // That one comes without a change as well, so the presenter can be given the drive already
    // shown.
    case controlId(ControlRole::DriveList):
        // A change by the keys in the closed list, or a pick in the open list
        // once it has closed.
        if ((code == CBN_SELCHANGE && SendMessageW(driveList(), CB_GETDROPPEDSTATE, 0, 0) == 0) ||
            code == CBN_CLOSEUP)
            driveChanged();
        return;
    case controlId(ControlRole::DirectoryList):
        if (code == LBN_DBLCLK) {
            // The line travels in the message, so a selection that changes before it arrives does
            // not matter.
            const LRESULT line = SendMessageW(directoryList_.handle(), LB_GETCURSEL, 0, 0);
            PostMessageW(hwnd(), kOpenLine, static_cast<WPARAM>(line), 0);
        }
        return;
    default:
        return;
    }
}

LRESULT FolderDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kOpenLine:
        openLine(static_cast<int>(wParam));
        return 0;
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // A fixed-height owner-drawn list asks for this while it is being created, before
        // directoryList_ is attached, so the height comes from a static function and the window's
        // DPI.
        measure->itemHeight = static_cast<UINT>(DirectoryList::lineHeight(dpiOf(hwnd())));
        return TRUE;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->hwndItem == directoryList_.handle())
            directoryList_.draw(*item);
        return TRUE;
    }
    default:
        break;
    }
    return FormWindow::handle(message, wParam, lParam);
}

} // namespace oddsconv::win32
