/*
 * Moves text between the program's code points and the windows' wide strings, replacing surrogates
 * and values above 0x10FFFF only for display.
 */
#include "win32/win32_text.hpp"

namespace oddsconv::win32 {

std::wstring displayText(TextView text) {
    Text shown(text);
    for (char32_t& c : shown) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = 0xFFFD;
    }
    return wide(shown);
}

std::wstring windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    // One place more than the length, because GetWindowTextW counts the terminating null in its
    // limit; the resize then drops it.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

void setWindowText(HWND window, TextView text) {
    SetWindowTextW(window, wide(text).c_str());
}

} // namespace oddsconv::win32
