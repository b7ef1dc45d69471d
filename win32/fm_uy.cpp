/*
 * Shows a dialog with a caption, a multiple-selection list and an OK button, and keeps the
 * positions the user marked. The constructor makes the controls, enters their twips rectangles in
 * the layout and then sizes, centres and focuses. OK collects the marked positions and has
 * checkMeetingChoice judge them: a refusal brings up a message box and leaves the dialog open, an
 * accepted choice goes into choice_ and closes the window.
 */
#include "win32/fm_uy.hpp"

#include "engine/meeting_choice.hpp"
#include "frontend/label_fit.hpp"
#include "win32/control_ids.hpp"
#include "win32/message_boxes.hpp"
#include "win32/win32_text.hpp"

namespace oddsconv::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr int kClientWidth = 2385;
constexpr int kClientHeight = 2730;
constexpr int kLabelLeft = 105;
constexpr int kLabelWidth = 4140;

} // namespace

FmUY::FmUY(const std::vector<Text>& lines, MessageBoxes& boxes, HWND owner)
    : ModalWindow(owner), boxes_(boxes) {
    // Placed where the system places new windows.
    if (!create(kFmUYClass, L"投票要項の選択", kStyle, kExStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                owner))
        return;
    label1_ = createControl(L"STATIC", L"変換する開催を３場まで選択", SS_LEFT, hwnd(), kLabel1);
    // Each click marks or unmarks one line.
    list1_ = createControl(L"LISTBOX", L"",
                           LBS_MULTIPLESEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                               WS_BORDER | WS_TABSTOP | WS_GROUP,
                           hwnd(), kList1);
    // The list has no sort style, so a line's position in the list equals its index in lines. The
    // positions in choice_ depend on that.
    for (const Text& line : lines)
        SendMessageW(list1_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(line).c_str()));
    command1_ =
        createControl(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, hwnd(), IDOK);
    layout_.add(label1_, {kLabelLeft, 90, kLabelWidth, 300});
    layout_.add(list1_, {150, 345, 2055, 1860});
    layout_.add(command1_, {180, 2280, 2010, 405});
    // place() works on the rectangles just added, and centreOn() reads the window's size, so this
    // order matters.
    place(dpiOf(hwnd()));
    centreOn(hwnd(), owner);
    SetFocus(list1_);
}

// The label and the dialog as wide as the caption needs in the font of this
// DPI, at least as the layout has them.
void FmUY::place(UINT dpi) {
    placeControls(hwnd(), font_, layout_, dpi);
    // The width is measured in pixels and turned back into twips, the unit of the layout. The fit
    // starts from the constants at each DPI, so an earlier widening does not add up.
    const int caption = twipsOfPixels(textWidth(label1_, font_.handle()), static_cast<int>(dpi));
    const LabelFit fit = fitLabel(caption, kLabelLeft, kLabelWidth, kClientWidth);
    layout_.setWidth(label1_, fit.labelWidth);
    layout_.apply(dpi);
    sizeForClientTwips(hwnd(), fit.clientWidth, kClientHeight, kStyle, kExStyle, false, dpi);
}

void FmUY::command1Click() {
    std::vector<int> marked;
    const auto count = static_cast<int>(SendMessageW(list1_, LB_GETCOUNT, 0, 0));
    for (int p = 0; p < count; ++p) {
        // LB_GETSEL gives a positive value for a marked line, 0 for an unmarked one and a negative
        // one on error.
        if (SendMessageW(list1_, LB_GETSEL, static_cast<WPARAM>(p), 0) > 0)
            marked.push_back(p);
    }
    auto checked = checkMeetingChoice(marked, static_cast<std::size_t>(count));
    if (!checked) {
        // The program's title, as on every other box.
        boxes_.show(hwnd(), {Text(kMessageTitle), Text(kChoiceRefused), MessageIcon::Error,
                             MessageButtons::Ok});
        return;
    }
    // Set before close(), so the positions are there once the dialog has ended.
    choice_ = std::move(*checked);
    close();
}

LRESULT FmUY::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Notifications of the list end here too; marks are read only at OK.
    case WM_COMMAND:
        // OK and Enter confirm; Esc closes like the close box.
        if (controlIdOf(wParam) == IDOK && notificationOf(wParam) == BN_CLICKED)
            command1Click();
        else if (controlIdOf(wParam) == IDCANCEL)
            close();
        return 0;
    case WM_CLOSE:
        close();
        return 0;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == label1_) {
            // The text is drawn without its own background, over the system's brush, which must
            // not be deleted.
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    default:
        break;
    }
    return ModalWindow::handle(message, wParam, lParam);
}

} // namespace oddsconv::win32
