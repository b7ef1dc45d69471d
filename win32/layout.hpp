// The window layouts are measured in twips (1/1440 inch) and drawn in the
// pixels of the window's DPI: a control keeps its size in inches on every
// screen, and moves to the new size when the window goes to a screen with
// another DPI. The faces are the Japanese system faces in 9 point.
#pragma once

#include "frontend/form.hpp"

#include <windows.h>

#include <vector>

namespace oddsconv::win32 {

// Twips to pixels at the DPI, rounded to the nearest pixel.
int twipsToPixels(int twips, UINT dpi);

RECT pixelRect(const TwipsRect& rect, UINT dpi);

// The DPI of a window, or of the system before there is one.
UINT dpiOf(HWND window);

// The size of a window whose client area is the given size at the DPI.
SIZE windowSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu,
                         UINT dpi);

// Gives a window the size whose client area is the given twips at the DPI,
// where it stands.
void sizeForClientTwips(HWND window, int clientWidth, int clientHeight, DWORD style, DWORD exStyle,
                        bool menu, UINT dpi);

// Controls placed by their twips inside their parent, placed again when the
// DPI changes.
class Layout {
public:
    void add(HWND control, TwipsRect rect) { items_.push_back({control, rect}); }
    void move(HWND control, int left);
    void setWidth(HWND control, int width);
    void apply(UINT dpi) const;
    // One control where the layout has it.
    void apply(HWND control, UINT dpi) const;

private:
    struct Item {
        HWND control;
        TwipsRect rect;
    };
    std::vector<Item> items_;
};

// A font owned by the window that uses it, made for the window's DPI.
class Font {
public:
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() { reset(); }

    // A face of the Japanese character set at the point size and DPI; a
    // fixed-pitch face keeps the columns where a stand-in face is taken.
    enum class Pitch { Proportional, Fixed };
    void make(TextView face, int points, UINT dpi, Pitch pitch = Pitch::Proportional);
    HFONT handle() const { return font_; }

private:
    void reset();
    HFONT font_ = nullptr;
};

// Gives every child (and their children) of the window the font.
void setFontOfChildren(HWND window, HFONT font);

// The width of a control's text in pixels, drawn in the font.
int textWidth(HWND control, HFONT font);

// Moves a window so that it stands centred on another (its owner), inside
// the work area of that one's screen.
void centreOn(HWND window, HWND other);

} // namespace oddsconv::win32
