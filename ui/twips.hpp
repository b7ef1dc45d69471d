// The window layouts are measured in twips (1/1440 inch). At 96 dots per inch
// a pixel is 15 twips; Qt's high-DPI scaling turns these logical pixels into
// device pixels on larger screens.
#pragma once

#include <QRect>
#include <QSize>

namespace oddsconv {

inline constexpr int kTwipsPerPixel = 15;

// Twips to logical pixels, rounded to the nearest pixel.
constexpr int twips(int value) {
    return value >= 0 ? (value + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-value + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

constexpr QSize twipsSize(int width, int height) {
    return QSize(twips(width), twips(height));
}

} // namespace oddsconv
