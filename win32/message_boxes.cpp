/*
 * Translates a MessageRequest into a MessageBoxW call and the pressed button into a bool.
 */
#include "win32/message_boxes.hpp"

#include "win32/win32_text.hpp"

namespace oddsconv::win32 {

namespace {

UINT iconStyle(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return MB_ICONERROR;
    case MessageIcon::Warning:
        return MB_ICONWARNING;
    case MessageIcon::Information:
        break;
    }
    return MB_ICONINFORMATION;
}

} // namespace

UINT messageBoxStyle(const MessageRequest& request) {
    const UINT buttons =
        request.buttons == MessageButtons::YesNo ? MB_YESNO | MB_DEFBUTTON1 : MB_OK;
    return buttons | iconStyle(request.icon) | MB_APPLMODAL | MB_SETFOREGROUND;
}

bool SystemMessageBoxes::show(HWND owner, const MessageRequest& request) {
    const std::wstring text = displayText(request.text);
    const std::wstring title = request.title ? displayText(*request.title) : std::wstring();
    // A request without a title passes null, for which Windows puts its own default title; an
    // empty string would leave the caption blank.
    const int answer = MessageBoxW(owner, text.c_str(), request.title ? title.c_str() : nullptr,
                                   messageBoxStyle(request));
    // True means Yes, or OK in a box with only that button. MessageBoxW returns 0 when it fails,
    // which counts as false in both cases.
    return request.buttons == MessageButtons::YesNo ? answer == IDYES : answer == IDOK;
}

} // namespace oddsconv::win32
