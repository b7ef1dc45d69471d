#include "frontend/label_fit.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

TEST(LabelFit, TheLayoutIsTheLeastAndAWiderCaptionWidensLabelAndClientAlike) {
    struct Case {
        int caption;
        LabelFit fit;
    };
    // The selection dialog's label: left 105, 4140 wide, in a client 2385 wide.
    const Case cases[] = {
        {2000, {4140, 2385}}, // fits
        {2175, {4140, 2385}}, // exactly, with the margin on the right
        {2340, {4140, 2550}}, // 13 characters of 12 pixels at 96 DPI
        {5000, {5000, 5210}}, {-1, {4140, 2385}},
    };
    for (const Case& c : cases) {
        const LabelFit fit = fitLabel(c.caption, 105, 4140, 2385);
        EXPECT_EQ(fit.labelWidth, c.fit.labelWidth) << c.caption;
        EXPECT_EQ(fit.clientWidth, c.fit.clientWidth) << c.caption;
    }
}

TEST(LabelFit, PixelsAsTwipsRoundUp) {
    struct Case {
        int pixels;
        int dpi;
        int twips;
    };
    const Case cases[] = {{156, 96, 2340}, {156, 120, 1872}, {1, 144, 10}, {7, 144, 70},
                          {1, 1440, 1},    {1, 97, 15},      {0, 96, 0},   {10, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(twipsOfPixels(c.pixels, c.dpi), c.twips) << c.pixels << " at " << c.dpi;
}

} // namespace
} // namespace oddsconv
