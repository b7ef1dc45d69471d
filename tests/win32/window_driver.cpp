// oddsconv-window-driver: works oddsconv.exe as a person would, from another
// process on the same desktop, for the end-to-end test.
//
//   oddsconv-window-driver PROGRAM WORKDIR SOURCE DEST
//
// Starts PROGRAM in the empty folder WORKDIR and checks the first start (the
// notes pane and its caption, the venue registry written, no settings yet);
// then chooses the SPAT4 pane, types SOURCE and DEST, presses the convert
// button, answers Yes to the question about the missing destination, marks
// four meetings in the selection dialog (refused), then the 2nd, 4th and 5th,
// confirms, closes the completion message and the window, and checks that
// the settings were written at the close. Exit status 0 when every step went
// as expected; otherwise 1, with the step that failed on standard error.
#include "frontend/main_window_form.hpp"
#include "frontend/meeting_dialog_form.hpp"
#include "platform/wide_text.hpp"
#include "text/unicode.hpp"
#include "win32/control_ids.hpp"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace oddsconv;
using namespace std::chrono_literals;

DWORD programId = 0;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "oddsconv-window-driver: %s\n", what.c_str());
    std::exit(1);
}

// ODDSCONV_DRIVER_PAUSE (milliseconds): a pause before each step, so that a
// person (or a screenshot) can look at the windows.
void step(const std::string& what) {
    if (const char* pause = std::getenv("ODDSCONV_DRIVER_PAUSE"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(pause)));
    std::printf("- %s\n", what.c_str());
    std::fflush(stdout);
}

std::wstring textOf(HWND window) {
    // WM_GETTEXT crosses the process boundary; GetWindowTextW would not
    // ask another process's control.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto got =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

std::string utf8(const std::wstring& text) {
    return toUtf8(platform::fromWide(text));
}

std::wstring wide(const char32_t* text) {
    return platform::toWide(text);
}

// A top-level window of the program of the class, and with the caption when
// one is given.
struct Search {
    const wchar_t* className;
    const std::wstring* caption;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (process == programId && IsWindowVisible(window) &&
        std::wstring(name) == search->className &&
        (!search->caption || textOf(window) == *search->caption)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND waitForWindow(const wchar_t* className, const std::wstring* caption, const char* what) {
    const auto until = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < until) {
        Search search{className, caption, nullptr};
        EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        std::this_thread::sleep_for(20ms);
    }
    fail(std::string("no window: ") + what);
}

HWND control(HWND window, int id) {
    HWND found = nullptr;
    struct Find {
        int id;
        HWND* found;
    } find{id, &found};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM lParam) -> BOOL {
            auto* f = reinterpret_cast<Find*>(lParam);
            if (GetDlgCtrlID(child) == f->id) {
                *f->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    if (!found)
        fail("no control " + std::to_string(id));
    return found;
}

void expectText(HWND window, const std::wstring& expected, const char* what) {
    const std::wstring text = textOf(window);
    if (text != expected)
        fail(std::string(what) + ": \"" + utf8(text) + "\" instead of \"" + utf8(expected) + "\"");
}

void waitForCaption(HWND window, const std::wstring& caption) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (textOf(window) != caption) {
        if (std::chrono::steady_clock::now() > until)
            fail("caption stays \"" + utf8(textOf(window)) + "\"");
        std::this_thread::sleep_for(20ms);
    }
}

// A message box of the program, found by its title: its text checked, then a
// button pressed.
void answerBox(const std::wstring& title, const std::wstring& text, int button, const char* what) {
    HWND box = waitForWindow(L"#32770", &title, what);
    expectText(control(box, 0xFFFF), text, what);
    if (button == IDYES) {
        expectText(control(box, IDYES), wide(U"はい(&Y)"), "the Yes button");
        expectText(control(box, IDNO), wide(U"いいえ(&N)"), "the No button");
    }
    PostMessageW(control(box, button), BM_CLICK, 0, 0);
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (IsWindow(box) && IsWindowVisible(box)) {
        if (std::chrono::steady_clock::now() > until)
            fail(std::string(what) + ": the box does not close");
        std::this_thread::sleep_for(20ms);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        std::fputs("usage: oddsconv-window-driver PROGRAM WORKDIR SOURCE DEST\n", stderr);
        return 2;
    }
    const std::wstring program = argv[1];
    const std::filesystem::path work = argv[2];
    const std::wstring source = argv[3];
    const std::wstring dest = argv[4];
    const std::wstring title = wide(U"公営ｵｯｽﾞ変換ﾂｰﾙ");

    step("start oddsconv.exe in an empty folder");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        work.c_str(), &startup, &process))
        fail("the program does not start");
    programId = process.dwProcessId;
    WaitForInputIdle(process.hProcess, 15000);

    const std::wstring mainClass = win32::windowClassOf(mainWindowForm());
    HWND main = waitForWindow(mainClass.c_str(), nullptr, "the main window");
    step("the main window shows the notes pane");
    waitForCaption(main, title);
    const std::wstring notes = textOf(control(main, win32::controlId(ControlRole::Notes)));
    if (notes.find(
            wide(U"【登録開催地】\r\n「名古屋」「浦和」「船橋」「大井」「川崎」「笠松」\r\n")) ==
        std::wstring::npos)
        fail("the notes lack the built-in venues");
    if (!std::filesystem::exists(work / L"Kaisai.inf"))
        fail("no Kaisai.inf after the start");
    if (std::filesystem::exists(work / L"QB57.ini"))
        fail("QB57.ini written before the close");

    step("SPAT4 pane, folders typed, convert");
    PostMessageW(main, WM_COMMAND, static_cast<WPARAM>(win32::menuId(MenuRole::ShowSpat4)), 0);
    waitForCaption(main, wide(U"SPAT4 ｵｯｽﾞ変換ﾂｰﾙ [ﾜｲﾄﾞ対応版]"));
    SendMessageW(control(main, win32::controlId(ControlRole::Spat4SourceField)), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(source.c_str()));
    SendMessageW(control(main, win32::controlId(ControlRole::Spat4DestField)), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(dest.c_str()));
    PostMessageW(control(main, win32::controlId(ControlRole::Spat4Convert)), BM_CLICK, 0, 0);

    step("Yes: create the destination");
    answerBox(title, wide(U"変換先ﾌｫﾙﾀﾞが存在しません。\r\n作成しますか？"), IDYES,
              "the question about the destination");

    step("the selection dialog: four marked are refused");
    const std::wstring dialogCaption = wide(U"投票要項の選択");
    const std::wstring dialogClass = win32::windowClassOf(meetingDialogForm());
    HWND dialog = waitForWindow(dialogClass.c_str(), &dialogCaption, "the selection dialog");
    HWND list = control(dialog, win32::controlId(ControlRole::MeetingList));
    if (SendMessageW(list, LB_GETCOUNT, 0, 0) != 5)
        fail("the dialog does not list five meetings");
    for (const LPARAM p : {0, 1, 3, 4})
        SendMessageW(list, LB_SETSEL, TRUE, p);
    PostMessageW(control(dialog, IDOK), BM_CLICK, 0, 0);
    answerBox(title, wide(U"変換する開催を３場まで選択してください。"), IDOK, "the refusal");

    step("the 2nd, 4th and 5th meetings converted");
    SendMessageW(list, LB_SETSEL, FALSE, 0);
    PostMessageW(control(dialog, IDOK), BM_CLICK, 0, 0);
    answerBox(title, wide(U"変換しました。"), IDOK, "the completion message");

    step("close the window");
    PostMessageW(main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0)
        fail("the program does not end after the close");
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    if (status != 0)
        fail("the program ended with status " + std::to_string(status));
    std::ifstream settings(work / L"QB57.ini", std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(settings),
                              std::istreambuf_iterator<char>()};
    if (written.find("Process=1") == std::string::npos)
        fail("no QB57.ini with the SPAT4 mode after the close");
    std::printf("ok\n");
    return 0;
}
