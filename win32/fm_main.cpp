#include "win32/fm_main.hpp"

#include "win32/message_loop.hpp"

#include "frontend/accessible_names.hpp"
#include "win32/accessible_name.hpp"
#include "win32/control_ids.hpp"
#include "win32/fm_ver.hpp"
#include "win32/main_menu.hpp"
#include "win32/message_boxes.hpp"
#include "win32/win32_text.hpp"

#include <commctrl.h>

#include <algorithm>

namespace oddsconv::win32 {

namespace {

// Resizable, without a maximise button.
constexpr DWORD kStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr int kClientWidth = 6900;
constexpr int kClientHeight = 2250;
constexpr int kOutOfWindow = -20000;
// The timer of the automatic refresh, set anew for each next look.
constexpr UINT_PTR kAutoTimer = 1;

std::size_t at(Pane pane) {
    return static_cast<std::size_t>(paneIndex(pane));
}

int paneLeft(Pane pane) {
    return pane == Pane::Notes ? 30 : 0;
}

} // namespace

FmMain::FmMain(VenueTable venues, std::filesystem::path settingsPath, MessageBoxes& boxes)
    : logic_(std::move(venues), std::move(settingsPath)), interface_(boxes) {
    // Loading step 1; each mode's caption replaces it.
    if (!create(kFmMainClass, L"D-net", kStyle, kExStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                CW_USEDEFAULT, CW_USEDEFAULT, nullptr))
        return;
    interface_.setOwner(hwnd());
    SetMenu(hwnd(), buildMenuBar(mainMenus()));
    buildPane(Pane::Spat4, L"SPAT4 変換");
    buildPane(Pane::Dnet, L"D-net 変換");
    buildNotesPane();
    place(dpiOf(hwnd()));

    const FolderTexts folders = logic_.load();
    for (const FolderField f : kFolderFields)
        setFieldText(field(f), fieldText(folders, f));
    // A mode outside 1 to 3 shows the notes pane and is saved back as it came.
    showPane(logic_.shownPane());

    buildTooltips();
    // The automatic refresh's notifications, waited on in the message loop
    // beside the messages: changes reach it at once, with nothing polled.
    setWaitedHandles(
        [this] {
            const AutoRefresh* autoRefresh = logic_.autoRefresh();
            return autoRefresh && logic_.autoRefreshOn() ? autoRefresh->notificationHandles()
                                                         : std::vector<void*>{};
        },
        [this] { showAutoRefresh(logic_.autoRefreshNotified(clock_())); });
    const bool autoOn = logic_.startSavedAutoRefresh(folderTexts());
    showAutoRefresh(autoOn ? std::optional(clock_()) : std::nullopt);
}

// The convert buttons' tooltips, which tell how the last automatic refresh
// went; a tool without text shows nothing.
void FmMain::buildTooltips() {
    tooltips_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, hwnd(), nullptr, programInstance(), nullptr);
    SendMessageW(tooltips_, TTM_SETMAXTIPWIDTH, 0, 600);
    for (HWND button : command1_) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = GetParent(button);
        tool.uId = reinterpret_cast<UINT_PTR>(button);
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

Text FmMain::convertTooltip(int i) const {
    HWND button = command1(i);
    wchar_t text[1024] = {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = GetParent(button);
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = text;
    SendMessageW(tooltips_, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return textOf(text);
}

void FmMain::menuAutoToggled() {
    const bool on = logic_.setAutoRefresh(!logic_.autoRefreshOn(), folderTexts());
    // The first refresh is due at once.
    showAutoRefresh(on ? std::optional(clock_()) : std::nullopt);
}

void FmMain::autoRefreshTick() {
    showAutoRefresh(logic_.autoRefreshTick(clock_()));
}

// A folder field of the pane the automatic refresh serves stops it.
void FmMain::folderChanged(FolderField f) {
    if (logic_.folderChanged(f, windowTextOf(field(f))))
        showAutoRefresh(std::nullopt);
}

// The state of the automatic refresh in the window: the menu's check, the
// caption's end, the convert button's tooltip, and the timer for the next
// look.
void FmMain::showAutoRefresh(std::optional<Clock::time_point> next) {
    HMENU menu = GetMenu(hwnd());
    setMenuChecked(kMenuAuto, logic_.autoRefreshOn());
    EnableMenuItem(menu, kMenuAuto,
                   static_cast<UINT>(MF_BYCOMMAND |
                                     (logic_.autoRefreshMenuEnabled() ? MF_ENABLED : MF_GRAYED)));
    setCaption(logic_.caption());
    const AutoRefresh* autoRefresh = logic_.autoRefresh();
    const std::optional<Pane> served = logic_.autoRefreshPane();
    for (const Pane pane : {Pane::Spat4, Pane::Dnet}) {
        HWND button = command1_[at(pane)];
        const std::wstring text =
            pane == served && autoRefresh ? wide(autoRefresh->tooltip()) : std::wstring();
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = GetParent(button);
        tool.uId = reinterpret_cast<UINT_PTR>(button);
        tool.lpszText = const_cast<wchar_t*>(text.c_str());
        SendMessageW(tooltips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    KillTimer(hwnd(), kAutoTimer);
    if (next) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(*next - clock_());
        SetTimer(hwnd(), kAutoTimer,
                 static_cast<UINT>(
                     std::clamp<std::int64_t>(wait.count(), USER_TIMER_MINIMUM, 86'400'000)),
                 nullptr);
    }
}

FmMain::~FmMain() {
    setWaitedHandles({}, {});
    fmPath_.reset();
}

void FmMain::buildPane(Pane paneId, const wchar_t* convertCaption) {
    const int index = paneIndex(paneId);
    const std::size_t i = at(paneId);
    HWND pane = createPane(hwnd(), kPicture1 + index);
    picture1_[i] = pane;
    layout_.add(pane, {paneId == Pane::Spat4 ? 0 : kOutOfWindow, 0, 6915, 2175});

    // The controls of a frame lie in the pane, in the frame's place; the
    // frame is drawn behind them.
    auto folderFrame = [&](const wchar_t* caption, int frameId, int top, HWND& edit, int editId,
                           int button, TextView fieldName, TextView browseName) {
        HWND frame = createControl(L"BUTTON", caption, BS_GROUPBOX, pane, frameId);
        layout_.add(frame, {60, top, 6800, 700});
        edit = createControl(L"EDIT", L"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, pane,
                             editId, WS_EX_CLIENTEDGE);
        layout_.add(edit, {60 + 105, top + 270, 6090, 285});
        HWND browse =
            createControl(L"BUTTON", L"...", BS_PUSHBUTTON | WS_TABSTOP, pane, kCommand2 + button);
        layout_.add(browse, {60 + 6300, top + 270, 345, 285});
        command2_[static_cast<std::size_t>(button)] = browse;
        setAccessibleName(edit, fieldName);
        setAccessibleName(browse, browseName);
        return frame;
    };
    frame1_[i] = folderFrame(L"変換元", kFrame1 + index, 90, text1_[i], kText1 + index, 2 * index,
                             kSourceFieldName, kBrowseSourceName);
    frame2_[i] = folderFrame(L"変換先", kFrame2 + index, 900, text2_[i], kText2 + index,
                             2 * index + 1, kDestFieldName, kBrowseDestName);

    HWND convert = createControl(L"BUTTON", convertCaption, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP,
                                 pane, kCommand1 + index);
    layout_.add(convert, {2100, 1710, 2670, 435});
    command1_[i] = convert;
}

void FmMain::buildNotesPane() {
    HWND pane = createPane(hwnd(), kPicture1 + paneIndex(Pane::Notes));
    picture1_[at(Pane::Notes)] = pane;
    layout_.add(pane, {kOutOfWindow, 0, 6825, 2175});
    text3_ = createControl(L"EDIT", L"",
                           ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP |
                               WS_GROUP,
                           pane, kText3, WS_EX_CLIENTEDGE);
    layout_.add(text3_, {45, 45, 6750, 2055});
    setAccessibleName(text3_, kNotesName);
    // The notes text has CR LF between its lines, as the field wants them.
    SetWindowTextW(text3_, displayText(logic_.notes()).c_str());
}

// Fonts, controls and the window's size for the DPI of its screen. Nothing
// is laid out again when the user resizes the window.
void FmMain::place(UINT dpi) {
    windowFont_.make(kWindowFace, kFacePoints, dpi);
    notesFont_.make(kNotesFace, kFacePoints, dpi, Font::Pitch::Fixed);
    setFontOfChildren(hwnd(), windowFont_.handle());
    SendMessageW(text3_, WM_SETFONT, reinterpret_cast<WPARAM>(notesFont_.handle()), TRUE);
    layout_.apply(dpi);
    sizeForClientTwips(hwnd(), kClientWidth, kClientHeight, kStyle, kExStyle, true, dpi);
}

void FmMain::show(int how) {
    ShowWindow(hwnd(), how);
    UpdateWindow(hwnd());
    if (focus_.control())
        SetFocus(focus_.control());
}

void FmMain::setCaption(TextView caption) {
    setWindowText(hwnd(), caption);
}

void FmMain::setMenuChecked(int id, bool checked) {
    CheckMenuItem(GetMenu(hwnd()), static_cast<UINT>(id),
                  static_cast<UINT>(MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED)));
}

void FmMain::choosePane(Pane pane) {
    logic_.choosePane(pane);
    showPane(pane);
    showAutoRefresh(logic_.autoRefresh() ? logic_.autoRefresh()->nextTick() : std::nullopt);
}

// The shown pane stands at its left position and takes the keyboard focus in
// its first field; the others are moved out of the window, hidden and
// disabled, so that neither the eye nor a key reaches them. The focus moves
// before the others are hidden, so that it never passes through their fields.
void FmMain::showPane(Pane paneId) {
    setCaption(paneId == logic_.shownPane() ? logic_.caption() : paneCaption(paneId));
    HWND shown = picture1_[at(paneId)];
    layout_.move(shown, paneLeft(paneId));
    EnableWindow(shown, TRUE);
    ShowWindow(shown, SW_SHOWNA);
    focus_.set(hwnd(), paneId == Pane::Notes ? text3_ : text1_[at(paneId)]);
    for (const Pane other : kPanes) {
        if (other == paneId)
            continue;
        HWND pane = picture1_[at(other)];
        layout_.move(pane, kOutOfWindow);
        ShowWindow(pane, SW_HIDE);
        EnableWindow(pane, FALSE);
    }
    layout_.apply(dpiOf(hwnd()));
}

std::optional<FolderField> FmMain::fieldOfControl(int id) const {
    for (const FolderField f : kFolderFields) {
        if (GetDlgCtrlID(field(f)) == id)
            return f;
    }
    return std::nullopt;
}

HWND FmMain::field(FolderField f) const {
    const std::size_t pane = at(paneOfField(f));
    return isSourceField(f) ? text1_[pane] : text2_[pane];
}

// A field's new text, with the caret after its end.
void FmMain::setFieldText(HWND edit, TextView text) {
    setWindowText(edit, text);
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit));
    SendMessageW(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
}

void FmMain::command(int id, HWND control) {
    // A control of a hidden pane takes no command, whoever sends it.
    if (control && !IsWindowEnabled(control))
        return;
    if (control && !IsWindowEnabled(GetParent(control)))
        return;
    switch (id) {
    case kMenuSpat:
        choosePane(Pane::Spat4);
        return;
    case kMenuDnet:
        choosePane(Pane::Dnet);
        return;
    case kMenuAuto:
        menuAutoToggled();
        return;
    case kMenuEnd:
        closeWindow();
        return;
    case kMenuWar:
        choosePane(Pane::Notes);
        return;
    case kMenuVer:
        showVersionBox(hwnd());
        return;
    default:
        break;
    }
    if (id >= kCommand1 && id < kCommand1 + 2)
        command1Click(id == kCommand1 ? Pane::Spat4 : Pane::Dnet);
    else if (id >= kCommand2 && id < kCommand2 + 4)
        command2Click(id - kCommand2);
}

void FmMain::command1Click(Pane pane) {
    logic_.convert(pane, windowTextOf(field(sourceFieldOf(pane))),
                   windowTextOf(field(destFieldOf(pane))), interface_);
    showAutoRefresh(std::nullopt); // a convert by hand stops the automatic refresh
}

FmPath* FmMain::folderChooser() const {
    return fmPath_ && fmPath_->isOpen() ? fmPath_.get() : nullptr;
}

void FmMain::command2Click(int index) {
    logic_.pressBrowse(index);
    if (!folderChooser()) {
        fmPath_ = std::make_unique<FmPath>(hwnd(), drives_,
                                           [this](const Text& folder) { pickerConfirmed(folder); });
        const std::optional<FolderField> target = logic_.pickerField();
        fmPath_->load(target ? windowTextOf(field(*target)) : Text());
    }
    // A chooser already open keeps its folder; its OK now serves this field.
    fmPath_->show();
}

void FmMain::pickerConfirmed(const Text& folder) {
    if (const std::optional<FolderField> target = logic_.pickerField())
        setFieldText(field(*target), folder);
}

FolderTexts FmMain::folderTexts() const {
    FolderTexts texts;
    for (const FolderField f : kFolderFields)
        fieldText(texts, f) = windowTextOf(field(f));
    return texts;
}

void FmMain::saveSettingsOnce() {
    if (isOpen())
        logic_.saveOnce(folderTexts());
}

// A close is never refused. The chooser goes with the window.
void FmMain::closeWindow() {
    saveSettingsOnce();
    if (folderChooser())
        DestroyWindow(fmPath_->hwnd());
    DestroyWindow(hwnd());
}

LRESULT FmMain::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // A field changes also in a pane that is hidden (by the chooser).
        if (notificationOf(wParam) == EN_CHANGE) {
            if (const std::optional<FolderField> f = fieldOfControl(controlIdOf(wParam)))
                folderChanged(*f);
            return 0;
        }
        command(controlIdOf(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CLOSE:
        closeWindow();
        return 0;
    case WM_TIMER:
        if (wParam == kAutoTimer) {
            KillTimer(hwnd(), kAutoTimer);
            autoRefreshTick();
            return 0;
        }
        break;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // The session ends: a run in progress (at one of its questions)
        // ends at its next safe point with the destination as it was, and
        // the settings are saved as on every other close.
        if (wParam) {
            logic_.endSession();
            closeWindow();
        }
        return 0;
    case WM_DESTROY:
        saveSettingsOnce();
        return 0;
    case WM_ACTIVATE:
        // The focus comes back where it was when the window is active again.
        if (focus_.activate(hwnd(), wParam))
            return 0;
        break;
    case WM_CTLCOLORSTATIC:
        // The notes stay black on white although the field is read-only.
        if (reinterpret_cast<HWND>(lParam) == text3_) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    default:
        break;
    }
    return Window::handle(message, wParam, lParam);
}

} // namespace oddsconv::win32
