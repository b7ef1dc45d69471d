/*
 * Keeps the dialog's layout as constants in twips and works out from it how far the prompt and the
 * window must widen for a caption measured in pixels.
 */
#include "frontend/meeting_dialog_form.hpp"

#include <array>

namespace oddsconv {

namespace {

using enum ControlRole;
using Kind = ControlKind;

constexpr std::array<ControlForm, 3> kControls{{
    {MeetingPrompt,
     Kind::Label,
     std::nullopt,
     U"変換する開催を３場まで選択",
     {105, 90, 4140, 300},
     U"",
     kTransparent},
    {MeetingList, Kind::MarkList, std::nullopt, U"", {150, 345, 2055, 1860}},
    {MeetingOk, Kind::Button, std::nullopt, U"OK", {180, 2280, 2010, 405}, U"", kEnterPresses},
}};

constexpr WindowForm kMeetingDialog{
    "MeetingDialog",          U"投票要項の選択",           2385, 2730,
    WindowFrame::FixedSingle, WindowPlace::CentredOnOwner, {},   kControls};

} // namespace

const WindowForm& meetingDialogForm() {
    return kMeetingDialog;
}

LabelFit fitMeetingPrompt(int captionPixels, int dpi) {
    const TwipsRect& prompt = kMeetingDialog.control(MeetingPrompt).rect;
    // The caption is turned into twips first, because the form's left, width and client width are
    // twips: at 96 DPI a pixel is 15 twips, so 276 pixels make 4140.
    return fitLabel(twipsOfPixels(captionPixels, dpi), prompt.left, prompt.width,
                    kMeetingDialog.clientWidth);
}

} // namespace oddsconv
