// A label whose caption must never be cut, whatever the font and the DPI:
// the layout's twips are the least it gets; when the caption, measured in the
// font it is drawn in, is wider, the label grows to hold it, and so does the
// client area of its window, which keeps as wide a margin on the right of
// the caption as the label has on its left.
#pragma once

namespace oddsconv {

struct LabelFit {
    int labelWidth;  // twips
    int clientWidth; // twips
};

// All in twips: the caption's measured width, and the label's left edge and
// width and the window's client width in the layout.
LabelFit fitLabel(int captionTwips, int labelLeft, int labelWidth, int clientWidth);

// A width measured in pixels at a DPI as twips, rounded up (1440 twips per
// inch), so that it never comes out narrower in pixels again.
int twipsOfPixels(int pixels, int dpi);

} // namespace oddsconv
