// The window layouts are measured in twips (1/1440 inch). At 96 dots per inch
// a pixel is 15 twips; Qt's high-DPI scaling turns these logical pixels into
// device pixels on larger screens.
#pragma once

#include "frontend/form.hpp"

#include <QRect>
#include <QSize>

namespace oddsconv::qt {

inline constexpr int kTwipsPerPixel = 15;
// Qt's logical pixels.
inline constexpr int kPixelsPerInch = kTwipsPerInch / kTwipsPerPixel;

// Twips to logical pixels, rounded to the nearest pixel.
constexpr int twips(int value) {
    return value >= 0 ? (value + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-value + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr QRect twipsRect(const TwipsRect& rect) {
    return QRect(twips(rect.left), twips(rect.top), twips(rect.width), twips(rect.height));
}

constexpr QSize twipsSize(int width, int height) {
    return QSize(twips(width), twips(height));
}

} // namespace oddsconv::qt
