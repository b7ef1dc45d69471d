#include "win32_fixture.hpp"

namespace oddsconv::test {

namespace {

std::function<void()> pending;
UINT_PTR timer = 0;

void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
    KillTimer(nullptr, timer);
    timer = 0;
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

} // namespace oddsconv::test
