#include "engine/file_error.hpp"

#include "engine/file_service.hpp"
#include "platform/files.hpp"

namespace oddsconv {

Text systemReason(const std::error_code& code) {
    return platform::systemReason(code);
}

Text describeFileError(const FileError& error) {
    Text what;
    switch (error.action) {
    case FileAction::Read:
        what = U"ﾌｧｲﾙを読み込めません。";
        break;
    case FileAction::Create:
        what = U"ﾌｧｲﾙを作成できません。";
        break;
    case FileAction::Delete:
        what = U"PATﾌｧｲﾙを削除できません。";
        break;
    case FileAction::MakeFolder:
        what = U"ﾌｫﾙﾀﾞを作成できません。";
        break;
    case FileAction::List:
        what = U"ﾌｫﾙﾀﾞを読み込めません。";
        break;
    case FileAction::Empty:
        what = U"ﾌｧｲﾙが空です。";
        break;
    case FileAction::Incomplete:
        what = U"ﾌｧｲﾙが書き込み途中です。";
        break;
    }
    Text message = what + U"\r\n" + pathText(error.path);
    if (error.code)
        message += U"\r\n" + systemReason(error.code);
    return message;
}

} // namespace oddsconv
