/*
 * Runs the Win32 main window through its messages, from the first start to closing. A test may
 * write settings first; start() then opens the window, menus, keys and clicks work on it, and
 * WM_CLOSE ends it and saves the settings, which several tests load again. The panes count 0 for
 * SPAT4, 1 for D-net and 2 for the notes, and the browse buttons of pane n are 2n for the source
 * and 2n + 1 for the destination. Expected pixels come from twips, 15 to a pixel at 96 DPI.
 */
#include "win32/fm_main.hpp"

#include "frontend/notes_text.hpp"
#include "settings/venue_registry.hpp"
#include "win32/control_ids.hpp"
#include "win32/layout.hpp"
#include "win32_fixture.hpp"

#include <objbase.h>

#include <algorithm>
#include <initializer_list>

namespace oddsconv::test {
namespace {

using win32::FmMain;

// The panes that can be seen, by index.
std::vector<int> visiblePanes(const FmMain& window) {
    // Gives a list and not a single index, so that two panes shown at once fail a comparison.
    // IsWindowVisible also looks at the parents: with the main window hidden, the list is empty.
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        if (IsWindowVisible(window.picture1(i)))
            shown.push_back(i);
    }
    return shown;
}

const Text kSpatCaption = U"SPAT4 ｵｯｽﾞ変換ﾂｰﾙ [ﾜｲﾄﾞ対応版]";
const Text kDnetCaption = U"D-net ｵｯｽﾞ変換ﾂｰﾙ";
const Text kNotesCaption = U"公営ｵｯｽﾞ変換ﾂｰﾙ";

using FmMainTest = Win32Test;

TEST_F(FmMainTest, FirstStartInAnEmptyFolder) {
    auto window = start();

    // The registry received the six built-in venues.
    const VenueTable venues = loadVenues(paths().venuePath);
    ASSERT_EQ(venues.venueCount(), 6);
    EXPECT_EQ(venues.row(0).name, U"名古屋");

    EXPECT_TRUE(IsWindowVisible(window->hwnd()));
    EXPECT_EQ(textOfWindow(window->hwnd()), kNotesCaption);
    // No settings were written, so the window falls back to the notes.
    EXPECT_EQ(visiblePanes(*window), std::vector<int>{2});
    EXPECT_EQ(window->convertMode(), ConvertMode::Notes);
    // 6900 × 2250 twips at 96 DPI.
    const SIZE client = clientSize(window->hwnd());
    EXPECT_EQ(client.cx, 460);
    EXPECT_EQ(client.cy, 150);

    // The notes as built, with their CR LF line ends.
    const Text notes = textOfWindow(window->text3());
    // The text is built from the venues, so a change to the built-in table changes the expected
    // notes too, but not the venue line spelled out below.
    EXPECT_EQ(notes, notesText(builtInVenues()));
    EXPECT_TRUE(notes.ends_with(
        U"【登録開催地】\r\n「名古屋」「浦和」「船橋」「大井」「川崎」「笠松」\r\n"));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window->text3(), GWL_STYLE));
    EXPECT_NE(style & ES_READONLY, 0u);
    EXPECT_NE(style & WS_VSCROLL, 0u);

    // The notes face: "ＭＳ ゴシック" 9 point of the Japanese character set.
    LOGFONTW face{};
    ASSERT_NE(GetObjectW(window->notesFont(), sizeof face, &face), 0);
    EXPECT_EQ(std::wstring(face.lfFaceName), L"ＭＳ ゴシック");
    EXPECT_EQ(face.lfCharSet, SHIFTJIS_CHARSET);
    // 9 × 96 / 72 = 12; the minus sign asks for the height of the characters and not of the whole
    // cell.
    EXPECT_EQ(face.lfHeight, -12); // 9 point at 96 DPI
    // A control uses a font without owning it, so the window has to keep this handle alive as long
    // as the notes field is there.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window->text3(), WM_GETFONT, 0, 0)),
              window->notesFont());

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(textOfWindow(window->text1(i)), U"");
        EXPECT_EQ(textOfWindow(window->text2(i)), U"");
    }

    // SendMessageW returns after the window has handled the close, so the state and the saved file
    // can be checked at once. The FmMain object outlives its window handle.
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(window->isOpen());
    ASSERT_TRUE(std::filesystem::exists(paths().settingsPath));
    const LoadedSettings saved = loadSettings(paths().settingsPath);
    EXPECT_EQ(saved.convertMode, ConvertMode::Notes);
    EXPECT_EQ(saved.folders.spatPath, U"");
}

TEST_F(FmMainTest, PanesFramesAndButtonsCarryTheirCaptionsAndPlaces) {
    auto window = start();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(textOfWindow(window->frame1(i)), U"変換元");
        EXPECT_EQ(textOfWindow(window->frame2(i)), U"変換先");
        EXPECT_EQ(textOfWindow(window->command2(2 * i)), U"...");
        EXPECT_EQ(textOfWindow(window->command2(2 * i + 1)), U"...");
    }
    EXPECT_EQ(textOfWindow(window->command1(0)), U"SPAT4 変換");
    EXPECT_EQ(textOfWindow(window->command1(1)), U"D-net 変換");

    // Twips at 96 DPI: a frame's controls stand at the frame's place plus
    // their own.
    chooseMenu(*window, win32::kMenuSpat);
    const POINT text2 = placeInParent(window->text2(0));
    // The place is measured within the pane, so the frame's own offset is part of it: the fields
    // are children of the pane and not of the frame.
    EXPECT_EQ(text2.x, 11); // (60 + 105) / 15
    EXPECT_EQ(text2.y, 78); // (900 + 270) / 15
    const POINT convert = placeInParent(window->command1(0));
    EXPECT_EQ(convert.x, 140);
    EXPECT_EQ(convert.y, 114);
    EXPECT_EQ(clientSize(window->command1(0)).cx, 178);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST_F(FmMainTest, MenusCarryTheirEntriesWithAccessKeys) {
    auto window = start();
    HMENU bar = GetMenu(window->hwnd());
    ASSERT_NE(bar, nullptr);
    // Reads an entry by its position, not its id, as separators and the bar's entries have no id
    // to go by. The buffer holds 63 characters and the closing zero; a longer caption would be
    // cut.
    auto caption = [](HMENU menu, UINT position) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
        return Text(win32::textOf(text));
    };
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(caption(bar, 0), U"ﾌｧｲﾙ(&F)");
    EXPECT_EQ(caption(bar, 1), U"ﾍﾙﾌﾟ(&H)");

    struct Entry {
        Text caption;
        UINT id; // 0: a separator
    };
    const std::vector<Entry> file = {{U"SPAT4変換(&S)", win32::kMenuSpat},
                                     {U"D-net変換(&D)", win32::kMenuDnet},
                                     {U"自動変換(&A)", win32::kMenuAuto},
                                     {U"", 0},
                                     {U"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", win32::kMenuEnd}};
    const std::vector<Entry> help = {
        {U"説明(&C)", win32::kMenuWar}, {U"", 0}, {U"ﾊﾞｰｼﾞｮﾝ(&V)", win32::kMenuVer}};
    const std::vector<Entry>* menus[] = {&file, &help};
    for (UINT m = 0; m < 2; ++m) {
        HMENU popup = GetSubMenu(bar, static_cast<int>(m));
        ASSERT_NE(popup, nullptr);
        const std::vector<Entry>& entries = *menus[m];
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(entries.size()));
        for (UINT p = 0; p < entries.size(); ++p) {
            MENUITEMINFOW info{};
            // GetMenuItemInfoW refuses a structure whose size is not filled in.
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE;
            ASSERT_TRUE(GetMenuItemInfoW(popup, p, TRUE, &info));
            // A separator has neither caption nor command to compare, so its type is enough.
            if (entries[p].id == 0) {
                EXPECT_NE(info.fType & MFT_SEPARATOR, 0u) << p;
                continue;
            }
            EXPECT_EQ(caption(popup, p), entries[p].caption);
            EXPECT_EQ(info.wID, entries[p].id);
            EXPECT_EQ(info.fState & MFS_CHECKED, 0u); // nothing checked at first
        }
    }
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST_F(FmMainTest, MenusSwitchThePaneAndTheFieldsKeepTheirText) {
    auto window = start();
    chooseMenu(*window, win32::kMenuSpat);
    EXPECT_EQ(textOfWindow(window->hwnd()), kSpatCaption);
    EXPECT_EQ(visiblePanes(*window), std::vector<int>{0});
    EXPECT_EQ(placeInParent(window->picture1(0)).x, 0);
    EXPECT_EQ(window->convertMode(), ConvertMode::Spat4);
    // No SetFocus before it: choosing the menu entry must itself have put the focus in the pane's
    // source field.
    type(U"C:\\spat4");
    EXPECT_EQ(textOfWindow(window->text1(0)), U"C:\\spat4");

    chooseMenu(*window, win32::kMenuDnet);
    EXPECT_EQ(textOfWindow(window->hwnd()), kDnetCaption);
    EXPECT_EQ(visiblePanes(*window), std::vector<int>{1});
    EXPECT_EQ(placeInParent(window->picture1(1)).x, 0);
    // Hidden panes are also moved out of sight: -20000 / 15 is -1333.3, rounded to -1333.
    EXPECT_EQ(placeInParent(window->picture1(0)).x, -1333); // -20000 twips
    EXPECT_EQ(window->convertMode(), ConvertMode::Dnet);
    // Needed here, because switching to D-net focuses the source field and this text is meant for
    // the destination.
    SetFocus(window->text2(1));
    type(U"C:\\ｵｯｽﾞ");

    chooseMenu(*window, win32::kMenuWar);
    EXPECT_EQ(textOfWindow(window->hwnd()), kNotesCaption);
    EXPECT_EQ(visiblePanes(*window), std::vector<int>{2});
    EXPECT_EQ(placeInParent(window->picture1(2)).x, 2);
    EXPECT_EQ(window->convertMode(), ConvertMode::Notes);

    chooseMenu(*window, win32::kMenuSpat);
    chooseMenu(*window, win32::kMenuSpat); // the mode already shown: nothing changes
    EXPECT_EQ(textOfWindow(window->hwnd()), kSpatCaption);
    EXPECT_EQ(visiblePanes(*window), std::vector<int>{0});
    // Both texts were typed before their panes were hidden, so hiding a pane must not clear or
    // rebuild its fields.
    EXPECT_EQ(textOfWindow(window->text1(0)), U"C:\\spat4");
    EXPECT_EQ(textOfWindow(window->text2(1)), U"C:\\ｵｯｽﾞ");
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST_F(FmMainTest, SavedModeChoosesThePaneAndIsSavedBackAsItCame) {
    struct Case {
        std::int16_t mode;
        int pane;
        Text caption;
    };
    // Modes 1 to 3 have a pane each. The numbers 0, 4 and -7 have none and show the notes instead.
    const Case cases[] = {
        {1, 0, kSpatCaption},  {2, 1, kDnetCaption},  {3, 2, kNotesCaption},
        {0, 2, kNotesCaption}, {4, 2, kNotesCaption}, {-7, 2, kNotesCaption},
    };
    const FolderTexts folders{U"C:\\a\\spat", U"C:\\b\\spat-dest", U"C:\\c\\dnet",
                              U"C:\\d\\dnet-dest"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        writeSettings(folders, c.mode);
        auto window = start();
        EXPECT_EQ(textOfWindow(window->hwnd()), c.caption);
        EXPECT_EQ(visiblePanes(*window), std::vector<int>{c.pane});
        // Compared as a number, since an unknown mode must stay what it was: -7 shows the notes
        // but must be saved as -7, not as 3.
        EXPECT_EQ(modeNumber(window->convertMode()), c.mode);
        EXPECT_EQ(textOfWindow(window->text1(0)), U"C:\\a\\spat");
        EXPECT_EQ(textOfWindow(window->text2(0)), U"C:\\b\\spat-dest");
        EXPECT_EQ(textOfWindow(window->text1(1)), U"C:\\c\\dnet");
        EXPECT_EQ(textOfWindow(window->text2(1)), U"C:\\d\\dnet-dest");
        // The window must be closed before the file is loaded, or the check would only see what
        // writeSettings put there.
        SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
        const LoadedSettings saved = loadSettings(paths().settingsPath);
        EXPECT_EQ(modeNumber(saved.convertMode), c.mode);
        EXPECT_EQ(saved.folders.dnetPath, U"C:\\c\\dnet");
    }
}

TEST_F(FmMainTest, DnetConvertRunsWithExactlyTheDnetTexts) {
    const auto spatSource = makeFolder("spat-source");
    const auto spatDest = makeFolder("spat-dest");
    const auto dnetSource = makeFolder("dnet-source");
    const auto dnetDest = folder() / "dnet-dest"; // not there yet
    // The SPAT4 folders are filled too, with a guideline that could be converted: a run that took
    // the wrong pane's texts would leave a UY-A.JRA there.
    writeBytes(spatSource / "UY-1.pat", Guideline{}.bytes());
    writeBytes(spatDest / "keep.jra", "old");
    Guideline dnet;
    dnet.dnet = true;
    writeBytes(dnetSource / "UY-1.pat", dnet.bytes());

    // Only the SPAT4 folders are saved. The D-net ones are typed later, so the run has to read the
    // fields and not the settings file.
    writeSettings({textOf(spatSource), textOf(spatDest), U"", U""}, 2);
    auto window = start();
    type(textOf(dnetSource)); // the D-net source field has the focus
    SetFocus(window->text2(1));
    type(textOf(dnetDest));
    // Queued before the click, because the question comes up while the click is still being
    // handled.
    boxes.answers = {true}; // create the destination

    click(window->command1(1));

    ASSERT_EQ(boxes.shown.size(), 2u) << ::testing::PrintToString(boxes.texts());
    const MessageRequest& question = boxes.shown[0];
    EXPECT_EQ(question.title, Text(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));
    // The line break stays CR LF on this side.
    EXPECT_EQ(question.text, U"変換先ﾌｫﾙﾀﾞが存在しません。\r\n作成しますか？");
    EXPECT_EQ(question.icon, MessageIcon::Warning);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    const MessageRequest& done = boxes.shown[1];
    EXPECT_EQ(done.text, U"変換しました。");
    EXPECT_EQ(done.icon, MessageIcon::Information);
    EXPECT_EQ(done.buttons, MessageButtons::Ok);
    EXPECT_EQ(done.title, Text(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));

    EXPECT_TRUE(std::filesystem::exists(dnetDest / "UY-A.JRA"));
    EXPECT_EQ(window->conversionRun().sourceLayout(), SourceLayout::Dnet);
    // The SPAT4 pane's folders were not touched.
    EXPECT_TRUE(std::filesystem::exists(spatDest / "keep.jra"));
    EXPECT_FALSE(std::filesystem::exists(spatDest / "UY-A.JRA"));
    EXPECT_EQ(window->convertMode(), ConvertMode::Dnet);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST_F(FmMainTest, SpatConvertRefusesADnetGuidelineWithTheSpatMessage) {
    const auto source = makeFolder("source");
    const auto dest = makeFolder("dest");
    Guideline dnet;
    // Makes the fixture write the D-net layout, which the SPAT4 button has to turn down.
    dnet.dnet = true;
    writeBytes(source / "UY-1.pat", dnet.bytes());
    writeSettings({textOf(source), textOf(dest), U"", U""}, 1);
    auto window = start();
    click(window->command1(0));
    // Comparing the whole list also shows that nothing else was reported, such as a finished
    // conversion.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"SPAT4の投票要項ではありません。"});
    EXPECT_EQ(boxes.shown.at(0).icon, MessageIcon::Error);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST_F(FmMainTest, EveryWayOfClosingSavesTheFieldsAndTheModeOnce) {
    enum class Way { CloseBox, MenuEnd, SessionEnd };
    for (const Way way : {Way::CloseBox, Way::MenuEnd, Way::SessionEnd}) {
        SCOPED_TRACE(static_cast<int>(way));
        // Removed at the start of each pass, so that the file loaded below can only come from this
        // way of closing.
        std::filesystem::remove(paths().settingsPath);
        auto window = start();
        chooseMenu(*window, win32::kMenuDnet);
        win32::setWindowText(window->text1(1), U"C:\\srv\\d-net");
        win32::setWindowText(window->text2(0), U"C:\\srv\\velkora");
        HWND hwnd = window->hwnd();
        switch (way) {
        case Way::CloseBox:
            // What the system sends for a click on the close box; the default handling turns it
            // into WM_CLOSE.
            SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case Way::MenuEnd:
            chooseMenu(*window, win32::kMenuEnd);
            break;
        case Way::SessionEnd:
            // The end of a session comes in two steps: the window first agrees, then learns that
            // it is really ending. Windows may end the process once the second message is handled,
            // so the settings have to be saved by then.
            EXPECT_EQ(SendMessageW(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
            SendMessageW(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
            break;
        }
        settle();
        EXPECT_FALSE(window->isOpen());

        const LoadedSettings saved = loadSettings(paths().settingsPath);
        EXPECT_EQ(saved.convertMode, ConvertMode::Dnet);
        EXPECT_EQ(saved.folders.dnetPath, U"C:\\srv\\d-net");
        EXPECT_EQ(saved.folders.spatConv, U"C:\\srv\\velkora");
        EXPECT_EQ(saved.folders.spatPath, U"");

        // Once: nothing after the first save writes the file again.
        std::filesystem::remove(paths().settingsPath);
        // Two late chances to save, the direct call and the destruction of the window object, must
        // both leave the removed file missing.
        window->saveSettingsOnce();
        window.reset();
        EXPECT_FALSE(std::filesystem::exists(paths().settingsPath));
    }
}

TEST_F(FmMainTest, KeysReachOnlyTheShownPaneAndTabWalksItsControlsInOrder) {
    writeSettings({U"C:\\spat\\source", U"", U"C:\\dnet\\source", U""}, 1);
    auto window = start();
    EXPECT_EQ(GetFocus(), window->text1(0));

    chooseMenu(*window, win32::kMenuDnet);
    EXPECT_EQ(GetFocus(), window->text1(1));
    // The digit lands behind the loaded text, giving source3: the caret has to stand at the end,
    // with nothing selected that typing would replace.
    type(U"3");
    EXPECT_EQ(textOfWindow(window->text1(0)), U"C:\\spat\\source");
    EXPECT_EQ(textOfWindow(window->text1(1)), U"C:\\dnet\\source3");

    // Tab goes from the source field through the pane and round again;
    // Shift+Tab goes back.
    const std::vector<HWND> order = {window->text1(1), window->command2(2), window->text2(1),
                                     window->command2(3), window->command1(1)};
    // Runs one step past the last control: with i = 5 the index is 5 % 5 = 0, so Tab must come
    // back to the source field.
    for (std::size_t i = 1; i <= order.size(); ++i) {
        pressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), order[i % order.size()]) << i;
    }
    // The focus is on the source field again, so one step back wraps round to the convert button.
    pressKey(VK_TAB, true);
    EXPECT_EQ(GetFocus(), window->command1(1));

    // Back to SPAT4: the field takes the keys at the end of its text.
    chooseMenu(*window, win32::kMenuSpat);
    EXPECT_EQ(GetFocus(), window->text1(0));
    type(U"4");
    EXPECT_EQ(textOfWindow(window->text1(0)), U"C:\\spat\\source4");

    chooseMenu(*window, win32::kMenuWar);
    EXPECT_EQ(GetFocus(), window->text3());
    // The notes field must not take the Tab for itself, and with a single stop the focus comes
    // back to where it was.
    pressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), window->text3()); // nothing else to reach
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    const LoadedSettings saved = loadSettings(paths().settingsPath);
    EXPECT_EQ(saved.folders.spatPath, U"C:\\spat\\source4");
    EXPECT_EQ(saved.folders.dnetPath, U"C:\\dnet\\source3");
}

TEST_F(FmMainTest, EnterOnAFocusedButtonPressesIt) {
    // Mode 2 with empty folders: the focus starts in the D-net source field, and a run is bound to
    // stop at its missing folder.
    writeSettings({}, 2);
    auto window = start();
    // Enter in a field does nothing.
    pressKey(VK_RETURN);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(window->folderChooser(), nullptr);

    SetFocus(window->command1(1));
    pressKey(VK_RETURN); // the run: an empty source field
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"変換元ﾌｫﾙﾀﾞが存在しません。"});

    SetFocus(window->command2(3));
    pressKey(VK_RETURN);
    ASSERT_NE(window->folderChooser(), nullptr);
    // Targets count from 1 while the buttons count from 0, so button 3, the D-net destination,
    // gives 4.
    EXPECT_EQ(window->pickerTarget(), 4);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST_F(FmMainTest, FolderTextsWithUndecodableBytesSurviveLoadAndSave) {
    // 0xDC80 is 0xDC00 plus the byte, a lone half of a UTF-16 pair. It has to pass through the
    // edit field and back into the file without being replaced.
    const Text odd = Text(U"C:\\srv\\") + char32_t(0xDC80) + U"x"; // byte 0x80: no character
    writeSettings({odd, U"", U"", U""}, 1);
    auto window = start();
    EXPECT_EQ(textOfWindow(window->text1(0)), odd);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(loadSettings(paths().settingsPath).folders.spatPath, odd);
}

// Keys from the keyboard itself (SendInput), as a person presses them: the
// menus open by their access keys, and Tab and Enter reach the buttons.
void pressKeys(std::initializer_list<WORD> keys) {
    // The first round presses the keys in order and the second releases them in reverse. For Alt
    // and F that is Alt down, F down, F up, Alt up.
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
        // Only puts the keys into the input queue. They take effect when messages are run, so
        // callers follow up with settleUntil().
        SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    }
}

// Lets messages run until the condition holds, for at most five seconds.
bool settleUntil(const std::function<bool()>& done) {
    const DWORD end = GetTickCount() + 5000;
    // Tests the condition before running messages, so one that already holds returns at once. A
    // timeout gives false and no failure of its own; the caller decides with EXPECT or ASSERT.
    while (!done()) {
        if (GetTickCount() > end)
            return false;
        win32::processPendingMessages();
        Sleep(10);
    }
    return true;
}

TEST_F(FmMainTest, AccessKeysOpenTheMenusAndTabAndEnterReachTheButtons) {
    auto window = start();
    // Alt+F opens ﾌｧｲﾙ; D, inside the open menu, chooses D-net変換.
    whenIdle([] { pressKeys({'D'}); });
    // The D had to be arranged beforehand: an open menu runs a message loop of its own, and the
    // test gets control back only after the menu has closed.
    pressKeys({VK_MENU, 'F'});
    EXPECT_TRUE(settleUntil([&] { return textOfWindow(window->hwnd()) == kDnetCaption; }));
    EXPECT_EQ(GetFocus(), window->text1(1));

    pressKeys({VK_TAB});
    pressKeys({VK_RETURN});
    ASSERT_TRUE(settleUntil([&] { return window->folderChooser() != nullptr; }));
    // Tab went from the D-net source field to its browse button, number 2, so the target is 3.
    EXPECT_EQ(window->pickerTarget(), 3);
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST_F(FmMainTest, AHiddenPanesButtonsStartNothing) {
    writeSettings({}, 3);
    auto window = start();
    // Sent to the pane directly, as the button would notify its parent, because a hidden button
    // cannot be clicked. The notes are shown, so both panes addressed here are hidden.
    SendMessageW(window->picture1(0), WM_COMMAND, MAKEWPARAM(win32::kCommand1, BN_CLICKED),
                 reinterpret_cast<LPARAM>(window->command1(0)));
    SendMessageW(window->picture1(1), WM_COMMAND, MAKEWPARAM(win32::kCommand2 + 2, BN_CLICKED),
                 reinterpret_cast<LPARAM>(window->command2(2)));
    settle();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(window->folderChooser(), nullptr);
    // No outcome at all means that no run began; a run refused for its empty folders would have
    // shown a message as well.
    EXPECT_FALSE(window->lastRunOutcome().has_value());
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

// What a screen reader calls the controls that show no text of their own.
TEST_F(FmMainTest, FieldsButtonsAndNotesCarryAccessibleNames) {
    // Must succeed before the names are asked for. It also succeeds when COM is already up on this
    // thread, and each success needs its own CoUninitialize, which follows once the window is
    // closed.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    writeSettings({}, 1);
    auto window = start();
    for (int pane = 0; pane < 2; ++pane) {
        SCOPED_TRACE(pane);
        EXPECT_EQ(accessibleNameOf(window->text1(pane)), U"変換元");
        EXPECT_EQ(accessibleNameOf(window->text2(pane)), U"変換先");
        EXPECT_EQ(accessibleNameOf(window->command2(2 * pane)), U"変換元の参照");
        EXPECT_EQ(accessibleNameOf(window->command2(2 * pane + 1)), U"変換先の参照");
    }
    EXPECT_EQ(accessibleNameOf(window->text3()), U"説明");
    // The rest is the system's: a control with a text of its own keeps it.
    EXPECT_EQ(accessibleNameOf(window->command1(0)), U"SPAT4 変換");

    // The folder chooser exists only after a browse button was pressed, so its names can be read
    // only from here on.
    click(window->command2(0));
    win32::FmPath* chooser = window->folderChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(accessibleNameOf(chooser->drive1()), U"ﾄﾞﾗｲﾌﾞ");
    EXPECT_EQ(accessibleNameOf(chooser->dir1()), U"ﾌｫﾙﾀﾞ一覧");
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
    CoUninitialize();
}

TEST_F(FmMainTest, VersionMenuShowsTheBoxModallyAndEscClosesIt) {
    auto window = start();
    Text caption;
    bool ownerDisabled = false;
    // Set up before the menu is chosen, since chooseMenu() returns only when the modal box has
    // closed. Without the Escape sent here the test would wait in the box.
    whenIdle([&] {
        HWND box = FindWindowW(win32::kFmVerClass, nullptr);
        ASSERT_NE(box, nullptr);
        caption = textOfWindow(box);
        ownerDisabled = !IsWindowEnabled(window->hwnd());
        pressKey(VK_ESCAPE);
    });
    chooseMenu(*window, win32::kMenuVer);
    EXPECT_EQ(caption, U"ﾊﾞｰｼﾞｮﾝ");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(FindWindowW(win32::kFmVerClass, nullptr), nullptr);
    // The owner has to be enabled again, or the main window would take no more input after the
    // box.
    EXPECT_TRUE(IsWindowEnabled(window->hwnd()));
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
}

TEST_F(FmMainTest, ANewDpiLaysTheWindowOutAgainInTheSameTwips) {
    auto window = start();
    chooseMenu(*window, win32::kMenuSpat);
    RECT suggested{};
    GetWindowRect(window->hwnd(), &suggested);
    // Stands in for the system's message on a move to another screen: both halves of wParam carry
    // the DPI, and lParam must point to a valid rectangle, here the present one.
    SendMessageW(window->hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    // 6915 × 2175 twips at 192 DPI. (The window's own frame keeps the
    // system's DPI here, so its client size is not checked.)
    const SIZE pane = clientSize(window->picture1(0));
    // 6915 × 192 / 1440 = 922, as an inch has 1440 twips.
    EXPECT_EQ(pane.cx, 922);
    EXPECT_EQ(pane.cy, 290);
    const POINT convert = placeInParent(window->command1(0));
    // Twice the 140 and 114 pixels that the same button has at 96 DPI.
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
    // Pixels are twips × DPI / 1440, rounded to the nearest. 285 at 144 DPI is 28.5 and becomes
    // 29; at 96 DPI, 7 twips are 0.47 and vanish, while 8 are 0.53 and give one pixel.
    const Case cases[] = {{6900, 96, 460}, {6900, 120, 575},    {6900, 144, 690}, {285, 96, 19},
                          {285, 144, 29},  {-20000, 96, -1333}, {7, 96, 0},       {8, 96, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(win32::twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
}

} // namespace
} // namespace oddsconv::test
