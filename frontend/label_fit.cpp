/*
 * Fits a label and its window to a measured caption, in twips.
 */
#include "frontend/label_fit.hpp"

#include <algorithm>

namespace oddsconv {

LabelFit fitLabel(int captionTwips, int labelLeft, int labelWidth, int clientWidth) {
    const int caption = std::max(captionTwips, 0);
    return {std::max(labelWidth, caption), std::max(clientWidth, labelLeft + caption + labelLeft)};
}

int twipsOfPixels(int pixels, int dpi) {
    constexpr long long kTwipsPerInch = 1440;
    if (pixels <= 0 || dpi <= 0)
        return 0;
    // Adding dpi - 1 rounds up: 1 pixel at 168 DPI gives 1607 / 168 = 9, not 8.
    return static_cast<int>((pixels * kTwipsPerInch + dpi - 1) / dpi);
}

} // namespace oddsconv
