// Text to and from the wide strings of the windows, and the texts of windows.
#pragma once

#include "platform/wide_text.hpp"
#include "text/unicode.hpp"

#include <windows.h>

#include <string>

namespace oddsconv::win32 {

inline std::wstring wide(TextView text) {
    return platform::toWide(text);
}

inline Text textOf(std::wstring_view wide) {
    return platform::fromWide(wide);
}

// Text for a person to read (messages, the notes): a code point that is no
// character (the escape of a byte that no character holds, in a path of
// another encoding) shows as U+FFFD. Fields keep such code points, so that a
// folder name holding them comes back as it was.
std::wstring displayText(TextView text);

// The text of a window (a caption, a field's content).
std::wstring windowText(HWND window);
inline Text windowTextOf(HWND window) {
    return textOf(windowText(window));
}

void setWindowText(HWND window, TextView text);

} // namespace oddsconv::win32
