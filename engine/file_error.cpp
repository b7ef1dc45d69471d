/*
 * Builds the message for a failed file operation from a fixed line for the action, the path and,
 * where there is an error code, the reason that the platform layer gives for it.
 */
#include "engine/file_error.hpp"

#include "engine/file_service.hpp"
#include "platform/files.hpp"

namespace oddsconv {

Text systemReason(const std::error_code& code) {
    return platform::systemReason(code);
}

TextView fileActionText(FileAction action) {
    switch (action) {
    case FileAction::Read:
        return U"ﾌｧｲﾙを読み込めません。";
    case FileAction::Create:
        return U"ﾌｧｲﾙを作成できません。";
    case FileAction::Delete:
        return U"PATﾌｧｲﾙを削除できません。";
    case FileAction::MakeFolder:
        return U"ﾌｫﾙﾀﾞを作成できません。";
    case FileAction::List:
        return U"ﾌｫﾙﾀﾞを読み込めません。";
    case FileAction::Empty:
        return U"ﾌｧｲﾙが空です。";
    case FileAction::Replace:
        return U"ﾌｧｲﾙを置き換えられません。";
    // Incomplete leaves the switch for the return below it, which also gives every path through
    // the function a text.
    case FileAction::Incomplete:
        break;
    }
    return U"ﾌｧｲﾙが書き込み途中です。";
}

Text describeFileError(const FileError& error) {
    Text message = Text(fileActionText(error.action)) + U"\r\n" + pathText(error.path);
    if (error.code)
        message += U"\r\n" + systemReason(error.code);
    return message;
}

} // namespace oddsconv
