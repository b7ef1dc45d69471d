// The Win32 main window: built from its form, its messages wired to the
// window logic, its keys, and its layout at every DPI.
#include "win32/main_window.hpp"

#include "frontend/main_window_form.hpp"
#include "frontend/notes_text.hpp"
#include "win32/layout.hpp"
#include "win32_fixture.hpp"

#include <objbase.h>

#include <algorithm>
#include <initializer_list>

namespace oddsconv::test {
namespace {

using win32::MainWindow;

// The place of a control in the window that holds it: a frame's controls lie
// in the frame's pane, at the frame's place plus their own.
TwipsRect placeInHolder(const WindowForm& form, const ControlForm& control) {
    TwipsRect rect = control.rect;
    for (std::optional<ControlRole> up = control.parent;
         up && form.control(*up).kind == ControlKind::Frame; up = form.control(*up).parent) {
        rect.left += form.control(*up).rect.left;
        rect.top += form.control(*up).rect.top;
    }
    return rect;
}

const Text kDnetCaption = U"D-net ｵｯｽﾞ変換ﾂｰﾙ";

using MainWindowTest = Win32WindowTest;

// Every control of the form with its caption and its place and size in
// pixels at 96 DPI; the client area; the menu bar of the menu table; the
// notes in their face, read-only with a scroll bar.
TEST_F(MainWindowTest, TheWindowIsBuiltFromItsForm) {
    writeSettings({}, 1);
    auto window = start();
    EXPECT_TRUE(IsWindowVisible(window->hwnd()));
    wchar_t className[64] = {};
    GetClassNameW(window->hwnd(), className, 64);
    EXPECT_EQ(std::wstring(className), L"MainWindow");
    const WindowForm& form = mainWindowForm();
    for (const ControlForm& control : form.controls) {
        SCOPED_TRACE(static_cast<int>(control.role));
        HWND made = window->control(control.role);
        EXPECT_EQ(GetDlgCtrlID(made), win32::controlId(control));
        if (control.kind != ControlKind::Field && control.kind != ControlKind::NotesText) {
            EXPECT_EQ(textOfWindow(made), control.caption);
        }
        const RECT expected = win32::pixelRect(placeInHolder(form, control), 96);
        const POINT at = placeInParent(made);
        if (control.kind != ControlKind::Pane) { // a pane moves when another is shown
            EXPECT_EQ(at.x, expected.left);
        }
        EXPECT_EQ(at.y, expected.top);
        RECT frame{};
        GetWindowRect(made, &frame);
        EXPECT_EQ(frame.right - frame.left, expected.right - expected.left);
        EXPECT_EQ(frame.bottom - frame.top, expected.bottom - expected.top);
    }
    // 6900 × 2250 twips at 96 DPI.
    const SIZE client = clientSize(window->hwnd());
    EXPECT_EQ(client.cx, 460);
    EXPECT_EQ(client.cy, 150);

    HMENU bar = GetMenu(window->hwnd());
    ASSERT_EQ(GetMenuItemCount(bar), std::ssize(mainMenus()));
    auto caption = [](HMENU menu, UINT position) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
        return Text(win32::textOf(text));
    };
    for (UINT m = 0; m < mainMenus().size(); ++m) {
        const MenuColumn& column = mainMenus()[m];
        EXPECT_EQ(caption(bar, m), column.caption);
        HMENU popup = GetSubMenu(bar, static_cast<int>(m));
        ASSERT_EQ(GetMenuItemCount(popup), std::ssize(column.entries));
        for (UINT p = 0; p < column.entries.size(); ++p) {
            const MenuEntry& entry = column.entries[p];
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE;
            ASSERT_TRUE(GetMenuItemInfoW(popup, p, TRUE, &info));
            if (!entry.role) {
                EXPECT_NE(info.fType & MFT_SEPARATOR, 0u) << p;
                continue;
            }
            EXPECT_EQ(caption(popup, p), entry.caption);
            EXPECT_EQ(info.wID, static_cast<UINT>(win32::menuId(*entry.role)));
            EXPECT_EQ(info.fState & MFS_CHECKED, 0u); // nothing checked at first
        }
    }

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window->notes(), GWL_STYLE));
    EXPECT_NE(style & ES_READONLY, 0u);
    EXPECT_NE(style & WS_VSCROLL, 0u);
    // The notes face: "ＭＳ ゴシック" 9 point of the Japanese character set.
    LOGFONTW face{};
    ASSERT_NE(GetObjectW(window->notesFont(), sizeof face, &face), 0);
    EXPECT_EQ(std::wstring(face.lfFaceName), L"ＭＳ ゴシック");
    EXPECT_EQ(face.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(face.lfHeight, -12); // 9 point at 96 DPI
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window->notes(), WM_GETFONT, 0, 0)),
              window->notesFont());
    // The notes with their CR LF line ends, as the field wants them.
    EXPECT_EQ(textOfWindow(window->notes()), notesText(builtInVenues()));
    EXPECT_TRUE(
        textOfWindow(window->notes())
            .ends_with(
                U"【登録開催地】\r\n「名古屋」「浦和」「船橋」「大井」「川崎」「笠松」\r\n"));
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

// The menu entries, the buttons and the fields reach the window logic, and
// what it shows reaches the window.
TEST_F(MainWindowTest, MenuEntriesButtonsAndFieldsReachTheWindowLogic) {
    writeSettings({U"C:\\a\\spat", U"", U"", U""}, 3);
    auto window = start();
    chooseMenu(*window, MenuRole::ShowDnet);
    EXPECT_EQ(textOfWindow(window->hwnd()), kDnetCaption);
    EXPECT_TRUE(IsWindowVisible(window->control(ControlRole::DnetPane)));
    EXPECT_FALSE(IsWindowVisible(window->control(ControlRole::Spat4Pane)));
    EXPECT_EQ(placeInParent(window->control(ControlRole::Spat4Pane)).x, -1333); // -20000 twips
    chooseMenu(*window, MenuRole::ShowNotes);
    EXPECT_EQ(placeInParent(window->control(ControlRole::NotesPane)).x, 2);
    chooseMenu(*window, MenuRole::ShowSpat4);
    EXPECT_EQ(textOfWindow(window->field(FolderField::SpatSource)), U"C:\\a\\spat");

    click(window->convertButton(Pane::Spat4));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"変換元ﾌｫﾙﾀﾞが存在しません。"});
    click(window->browseButton(1));
    ASSERT_NE(window->folderDialog(), nullptr);
    EXPECT_EQ(window->logic().pickerTarget(), 2);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST_F(MainWindowTest, EveryWayOfClosingSavesTheSettingsAndClosesTheFolderDialog) {
    enum class Way { CloseBox, MenuEnd, SessionEnd };
    for (const Way way : {Way::CloseBox, Way::MenuEnd, Way::SessionEnd}) {
        SCOPED_TRACE(static_cast<int>(way));
        std::filesystem::remove(paths().settingsPath);
        auto window = start();
        chooseMenu(*window, MenuRole::ShowDnet);
        win32::setWindowText(window->field(FolderField::DnetSource), U"C:\\srv\\d-net");
        click(window->browseButton(2));
        ASSERT_NE(window->folderDialog(), nullptr);
        HWND dialog = window->folderDialog()->hwnd();
        HWND hwnd = window->hwnd();
        switch (way) {
        case Way::CloseBox:
            closeBox(hwnd);
            break;
        case Way::MenuEnd:
            chooseMenu(*window, MenuRole::Quit);
            break;
        case Way::SessionEnd:
            EXPECT_EQ(SendMessageW(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
            SendMessageW(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
            break;
        }
        settle();
        EXPECT_FALSE(window->isOpen());
        EXPECT_FALSE(IsWindow(dialog));

        const LoadedSettings saved = loadSettings(paths().settingsPath);
        EXPECT_EQ(saved.convertMode, ConvertMode::Dnet);
        EXPECT_EQ(saved.folders.dnetPath, U"C:\\srv\\d-net");
        // Once: nothing after the first save writes the file again.
        std::filesystem::remove(paths().settingsPath);
        window->saveSettingsOnce();
        window.reset();
        EXPECT_FALSE(std::filesystem::exists(paths().settingsPath));
    }
}

TEST_F(MainWindowTest, KeysReachOnlyTheShownPaneAndTabWalksItsControlsInOrder) {
    writeSettings({U"C:\\spat\\source", U"", U"C:\\dnet\\source", U""}, 1);
    auto window = start();
    HWND spat = window->field(FolderField::SpatSource);
    HWND dnet = window->field(FolderField::DnetSource);
    EXPECT_EQ(GetFocus(), spat);

    chooseMenu(*window, MenuRole::ShowDnet);
    EXPECT_EQ(GetFocus(), dnet);
    type(U"3");
    EXPECT_EQ(textOfWindow(spat), U"C:\\spat\\source");
    EXPECT_EQ(textOfWindow(dnet), U"C:\\dnet\\source3");

    // Tab goes from the source field through the pane and round again;
    // Shift+Tab goes back.
    const std::vector<HWND> order = {dnet, window->browseButton(2),
                                     window->field(FolderField::DnetDest), window->browseButton(3),
                                     window->convertButton(Pane::Dnet)};
    for (std::size_t i = 1; i <= order.size(); ++i) {
        pressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), order[i % order.size()]) << i;
    }
    pressKey(VK_TAB, true);
    EXPECT_EQ(GetFocus(), window->convertButton(Pane::Dnet));

    // Back to SPAT4: the field takes the keys at the end of its text.
    chooseMenu(*window, MenuRole::ShowSpat4);
    EXPECT_EQ(GetFocus(), spat);
    type(U"4");
    EXPECT_EQ(textOfWindow(spat), U"C:\\spat\\source4");

    chooseMenu(*window, MenuRole::ShowNotes);
    EXPECT_EQ(GetFocus(), window->notes());
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), window->notes()); // nothing else to reach
    // Saved as typed.
    const FolderTexts typed = window->presenter().folderTexts();
    closeBox(window->hwnd());
    for (const FolderField f : kFolderFields)
        EXPECT_EQ(fieldText(loadSettings(paths().settingsPath).folders, f), fieldText(typed, f));
    EXPECT_EQ(typed.spatPath, U"C:\\spat\\source4");
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonPressesIt) {
    writeSettings({}, 2);
    auto window = start();
    // Enter in a field does nothing.
    pressKey(VK_RETURN);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(window->folderDialog(), nullptr);

    SetFocus(window->convertButton(Pane::Dnet));
    pressKey(VK_RETURN); // the run: an empty source field
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"変換元ﾌｫﾙﾀﾞが存在しません。"});

    SetFocus(window->browseButton(3));
    pressKey(VK_RETURN);
    ASSERT_NE(window->folderDialog(), nullptr);
    EXPECT_EQ(window->logic().pickerTarget(), 4);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST_F(MainWindowTest, FolderTextsWithUndecodableBytesSurviveLoadAndSave) {
    const Text odd = Text(U"C:\\srv\\") + char32_t(0xDC80) + U"x"; // byte 0x80: no character
    writeSettings({odd, U"", U"", U""}, 1);
    auto window = start();
    EXPECT_EQ(textOfWindow(window->field(FolderField::SpatSource)), odd);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(loadSettings(paths().settingsPath).folders.spatPath, odd);
}

// Keys from the keyboard itself (SendInput), as a person presses them: the
// menus open by their access keys, and Tab and Enter reach the buttons.
void pressKeys(std::initializer_list<WORD> keys) {
    for (const bool up : {false, true}) {
        std::vector<INPUT> input;
        for (const WORD key : keys) {
            INPUT one{};
            one.type = INPUT_KEYBOARD;
            one.ki.wVk = key;
            one.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            input.push_back(one);
        }
        if (up)
            std::reverse(input.begin(), input.end());
        SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    }
}

// Lets messages run until the condition holds, for at most five seconds.
bool settleUntil(const std::function<bool()>& done) {
    const DWORD end = GetTickCount() + 5000;
    while (!done()) {
        if (GetTickCount() > end)
            return false;
        win32::processPendingMessages();
        Sleep(10);
    }
    return true;
}

TEST_F(MainWindowTest, AccessKeysOpenTheMenusAndTabAndEnterReachTheButtons) {
    auto window = start();
    // Alt+F opens ﾌｧｲﾙ; D, inside the open menu, chooses D-net変換.
    whenIdle([] { pressKeys({'D'}); });
    pressKeys({VK_MENU, 'F'});
    EXPECT_TRUE(settleUntil([&] { return textOfWindow(window->hwnd()) == kDnetCaption; }));
    EXPECT_EQ(GetFocus(), window->field(FolderField::DnetSource));

    pressKeys({VK_TAB});
    pressKeys({VK_RETURN});
    ASSERT_TRUE(settleUntil([&] { return window->folderDialog() != nullptr; }));
    EXPECT_EQ(window->logic().pickerTarget(), 3);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST_F(MainWindowTest, AHiddenPanesButtonsStartNothing) {
    writeSettings({}, 3);
    auto window = start();
    for (const ControlRole role : {ControlRole::Spat4Convert, ControlRole::DnetSourceBrowse}) {
        HWND button = window->control(role);
        SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(win32::controlId(role), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }
    settle();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(window->folderDialog(), nullptr);
    EXPECT_FALSE(window->logic().lastRunOutcome().has_value());
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

// What a screen reader calls the controls that show no text of their own.
TEST_F(MainWindowTest, FieldsButtonsAndNotesCarryAccessibleNames) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    writeSettings({}, 1);
    auto window = start();
    for (const ControlForm& control : mainWindowForm().controls) {
        if (!control.accessibleName.empty()) {
            EXPECT_EQ(accessibleNameOf(window->control(control.role)), control.accessibleName);
        }
    }
    EXPECT_EQ(accessibleNameOf(window->field(FolderField::DnetDest)), U"変換先");
    // The rest is the system's: a control with a text of its own keeps it.
    EXPECT_EQ(accessibleNameOf(window->convertButton(Pane::Spat4)), U"SPAT4 変換");

    click(window->browseButton(0));
    win32::FolderDialog* dialog = window->folderDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(accessibleNameOf(dialog->driveList()), U"ﾄﾞﾗｲﾌﾞ");
    EXPECT_EQ(accessibleNameOf(dialog->directoryList().handle()), U"ﾌｫﾙﾀﾞ一覧");
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    CoUninitialize();
}

TEST_F(MainWindowTest, VersionMenuShowsTheBoxModallyAndEscClosesIt) {
    auto window = start();
    Text caption;
    bool ownerDisabled = false;
    whenIdle([&] {
        HWND box = FindWindowW(L"VersionBox", nullptr);
        ASSERT_NE(box, nullptr);
        caption = textOfWindow(box);
        ownerDisabled = !IsWindowEnabled(window->hwnd());
        pressKey(VK_ESCAPE);
    });
    chooseMenu(*window, MenuRole::Version);
    EXPECT_EQ(caption, U"ﾊﾞｰｼﾞｮﾝ");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(FindWindowW(L"VersionBox", nullptr), nullptr);
    EXPECT_TRUE(IsWindowEnabled(window->hwnd()));
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST_F(MainWindowTest, ANewDpiLaysTheWindowOutAgainInTheSameTwips) {
    auto window = start();
    chooseMenu(*window, MenuRole::ShowSpat4);
    RECT suggested{};
    GetWindowRect(window->hwnd(), &suggested);
    SendMessageW(window->hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    // 6915 × 2175 twips at 192 DPI. (The window's own frame keeps the
    // system's DPI here, so its client size is not checked.)
    const SIZE pane = clientSize(window->control(ControlRole::Spat4Pane));
    EXPECT_EQ(pane.cx, 922);
    EXPECT_EQ(pane.cy, 290);
    const POINT convert = placeInParent(window->convertButton(Pane::Spat4));
    EXPECT_EQ(convert.x, 280);
    EXPECT_EQ(convert.y, 228);
    LOGFONTW face{};
    ASSERT_NE(GetObjectW(window->notesFont(), sizeof face, &face), 0);
    EXPECT_EQ(face.lfHeight, -24);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST(Twips, PixelsAtTheWindowsDpi) {
    struct Case {
        int twips;
        UINT dpi;
        int pixels;
    };
    const Case cases[] = {{6900, 96, 460}, {6900, 120, 575},    {6900, 144, 690}, {285, 96, 19},
                          {285, 144, 29},  {-20000, 96, -1333}, {7, 96, 0},       {8, 96, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(win32::twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
}

} // namespace
} // namespace oddsconv::test
