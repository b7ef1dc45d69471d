/*
 * Runs a stored action from a thread timer, so a test can act while a modal loop blocks its own
 * code, and reads a control's accessible name. whenIdle stores the action and starts the timer;
 * onTimer, reached through the loop's message dispatch, stops it and runs the action once.
 */
#include "win32_fixture.hpp"

#include <initguid.h> // IID_IAccessible, defined here
#include <oleacc.h>

namespace oddsconv::test {

namespace {

std::function<void()> pending;
UINT_PTR timer = 0;

void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
    KillTimer(nullptr, timer);
    timer = 0;
    // Emptied before the call, so that an action which calls whenIdle again does not have its
    // successor wiped.
    auto action = std::move(pending);
    pending = nullptr;
    if (action)
        action();
}

} // namespace

void whenIdle(std::function<void()> action) {
    pending = std::move(action);
    timer = SetTimer(nullptr, 0, 10, onTimer);
}

Text accessibleNameOf(HWND control) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void**>(&accessible))))
        return U"(no accessible object)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT got = accessible->get_accName(self, &name);
    accessible->Release();
    Text text =
        got == S_OK && name ? win32::textOf(std::wstring_view(name, SysStringLen(name))) : Text();
    SysFreeString(name);
    return text;
}

} // namespace oddsconv::test
