// The meeting selection dialog as data: the prompt, the list of meetings and
// OK.
#pragma once

#include "frontend/form.hpp"
#include "frontend/label_fit.hpp"

namespace oddsconv {

const WindowForm& meetingDialogForm();

// The prompt and the dialog as wide as the prompt's caption needs, measured
// in pixels at a DPI, and at least as the form has them.
LabelFit fitMeetingPrompt(int captionPixels, int dpi);

} // namespace oddsconv
