/*
 * Keeps one tooltip window with a tool for each added control. A tool is identified by the
 * control's parent and the control's handle, so every call rebuilds the same pair through toolOf.
 * create() must come before the others, and add() before a text is set or read.
 */
#include "win32/tooltips.hpp"

#include "win32/win32_text.hpp"
#include "win32/window.hpp"

#include <commctrl.h>

#include <iterator>
#include <string>

namespace oddsconv::win32 {

namespace {

// The tool of a control, which the control's parent holds.
TOOLINFOW toolOf(HWND control, const wchar_t* text) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes uId a window handle; TTF_SUBCLASS lets the tooltip watch the control's
    // mouse messages itself, so that nothing has to be relayed.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text);
    return tool;
}

} // namespace

void Tooltips::create(HWND owner) {
    window_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, programInstance(), nullptr);
    // Setting a maximum width also allows several lines: text wraps at 600 pixels and line breaks
    // in it take effect.
    SendMessageW(window_, TTM_SETMAXTIPWIDTH, 0, 600);
}

void Tooltips::add(HWND control) {
    TOOLINFOW tool = toolOf(control, L"");
    SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Tooltips::setText(HWND control, TextView text) {
    const std::wstring shown = wide(text);
    TOOLINFOW tool = toolOf(control, shown.c_str());
    SendMessageW(window_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

Text Tooltips::text(HWND control) const {
    wchar_t shown[1024] = {};
    // Here lpszText is the buffer to be written to, with its size in wParam.
    TOOLINFOW tool = toolOf(control, shown);
    SendMessageW(window_, TTM_GETTEXTW, std::size(shown), reinterpret_cast<LPARAM>(&tool));
    return textOf(shown);
}

} // namespace oddsconv::win32
