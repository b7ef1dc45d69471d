/*
 * Turns twips into pixels, sizes and centres windows, and makes the font their controls use.
 * Layout stores the rectangles in twips, and each apply() computes the pixels from them again, so
 * rounding does not build up as a window goes between screens. Changing a stored rectangle moves
 * nothing on the screen until apply() is called.
 */
#include "win32/layout.hpp"

#include "win32/win32_text.hpp"

#include <algorithm>
#include <string>

namespace oddsconv::win32 {

int twipsToPixels(int twips, UINT dpi) {
    // MulDiv multiplies in 64 bits and rounds: 90 twips are 6 pixels at 96 DPI, and 7.5, thus 8,
    // at 120 DPI.
    return MulDiv(twips, static_cast<int>(dpi), kTwipsPerInch);
}

// Position and size are rounded separately, so a control has the same pixel size wherever it
// stands. At 96 DPI a left of 8 and a width of 8 twips give 1 pixel each and a right edge of 2,
// though 16 twips alone would round to 1.
RECT pixelRect(const TwipsRect& rect, UINT dpi) {
    const int left = twipsToPixels(rect.left, dpi);
    const int top = twipsToPixels(rect.top, dpi);
    return {left, top, left + twipsToPixels(rect.width, dpi),
            top + twipsToPixels(rect.height, dpi)};
}

UINT dpiOf(HWND window) {
    const UINT dpi = window ? GetDpiForWindow(window) : GetDpiForSystem();
    // GetDpiForWindow returns 0 for an invalid handle, which would shrink every size to nothing.
    return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

SIZE windowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu,
                         UINT dpi) {
    RECT rect{0, 0, clientWidth, clientHeight};
    AdjustWindowRectExForDpi(&rect, style, menu ? TRUE : FALSE, exStyle, dpi);
    // The adjusted left and top are usually negative, so the size is the difference of the edges,
    // not right and bottom alone.
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void sizeForClientTwips(HWND window, int clientWidth, int clientHeight, DWORD style, DWORD exStyle,
                        bool menu, UINT dpi) {
    const SIZE size =
        windowSizeForClient(twipsToPixels(clientWidth, dpi), twipsToPixels(clientHeight, dpi),
                            style, exStyle, menu, dpi);
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Changes each entry of the control, and nothing if it was never added.
void Layout::move(HWND control, int left) {
    for (Item& item : items_) {
        if (item.control == control)
            item.rect.left = left;
    }
}

void Layout::setWidth(HWND control, int width) {
    for (Item& item : items_) {
        if (item.control == control)
            item.rect.width = width;
    }
}

namespace {

void placeAt(HWND control, const TwipsRect& rect, UINT dpi) {
    const RECT r = pixelRect(rect, dpi);
    SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void Layout::apply(UINT dpi) const {
    for (const Item& item : items_)
        placeAt(item.control, item.rect, dpi);
}

void Layout::apply(HWND control, UINT dpi) const {
    for (const Item& item : items_) {
        if (item.control == control)
            placeAt(item.control, item.rect, dpi);
    }
}

void Font::make(TextView face, int points, UINT dpi, Pitch pitch) {
    // Frees the font of the previous DPI, which would otherwise leak at each call.
    reset();
    LOGFONTW font{};
    // A negative height asks for the character height without the internal leading. A point is
    // 1/72 inch, so 9 points are -12 at 96 DPI and -18 at 144 DPI.
    font.lfHeight = -MulDiv(points, static_cast<int>(dpi), 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = SHIFTJIS_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = static_cast<BYTE>(pitch == Pitch::Fixed ? FIXED_PITCH | FF_MODERN
                                                                    : VARIABLE_PITCH | FF_SWISS);
    // Cuts a name that does not fit and always ends it with a null.
    lstrcpynW(font.lfFaceName, wide(face).c_str(), LF_FACESIZE);
    font_ = CreateFontIndirectW(&font);
}

void Font::reset() {
    if (font_)
        DeleteObject(font_);
    // Cleared so that the destructor or the next make() does not delete the same handle again.
    font_ = nullptr;
}

namespace {

BOOL CALLBACK setFontOf(HWND child, LPARAM font) {
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    // Returning TRUE keeps the enumeration going to the next child.
    return TRUE;
}

} // namespace

void setFontOfChildren(HWND window, HFONT font) {
    // EnumChildWindows visits the children of children as well.
    EnumChildWindows(window, setFontOf, reinterpret_cast<LPARAM>(font));
}

int textWidth(HWND control, HFONT font) {
    const std::wstring text = windowText(control);
    HDC dc = GetDC(control);
    if (!dc)
        return 0;
    HGDIOBJ before = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The former font goes back before the DC is released, so the caller's font is not left
    // selected in it and can be deleted later.
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return size.cx;
}

void centreOn(HWND window, HWND other) {
    if (!other)
        return;
    RECT outer{};
    RECT own{};
    GetWindowRect(other, &outer);
    GetWindowRect(window, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // If the window is wider than the other one, the difference is negative and it overhangs
    // evenly on both sides.
    int left = outer.left + (outer.right - outer.left - width) / 2;
    int top = outer.top + (outer.bottom - outer.top - height) / 2;
    MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
    if (GetMonitorInfoW(MonitorFromWindow(other, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        // The right edge is limited first and the left edge last. In a work area from 0 to 1920, a
        // window 400 wide wanted at 1700 moves to 1520; one 2000 wide would get -80 and is put at
        // 0, so its left edge stays visible. The top is handled the same way.
        left = std::max(static_cast<int>(work.left),
                        std::min(left, static_cast<int>(work.right) - width));
        top = std::max(static_cast<int>(work.top),
                       std::min(top, static_cast<int>(work.bottom) - height));
    }
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace oddsconv::win32
