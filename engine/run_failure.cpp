#include "engine/run_failure.hpp"

#include "engine/file_error.hpp"
#include "engine/file_service.hpp"
#include "engine/number_text.hpp"

namespace oddsconv {
namespace {

// The failures that come after the destination's files were looked at: the
// ones whose message says what became of them.
bool touchesDestination(RunFailureKind kind) {
    switch (kind) {
    case RunFailureKind::File:
    case RunFailureKind::SourceChanging:
    case RunFailureKind::DiskFull:
    case RunFailureKind::Busy:
    case RunFailureKind::Interrupted:
        return true;
    default:
        return false;
    }
}

// The most new files a message names before it only counts the rest.
constexpr std::size_t kNamedFiles = 8;

} // namespace

Text RunFailure::message() const {
    Text text = what;
    if (!path.empty())
        text += U"\r\n" + pathText(path);
    if (reason)
        text += U"\r\n" + systemReason(reason);
    return text;
}

Text RunFailure::destinationNote() const {
    if (!destination.mixed)
        return touchesDestination(kind) ? Text(kDestinationUnchanged) : Text();
    Text note = U"変換先のﾌｧｲﾙが新旧混在しています。新しいﾌｧｲﾙ: ";
    for (std::size_t i = 0; i < destination.newFiles.size() && i < kNamedFiles; ++i)
        note += (i == 0 ? U"" : U", ") + destination.newFiles[i];
    if (destination.newFiles.size() > kNamedFiles)
        note += U" ほか " +
                decimalText(static_cast<std::int64_t>(destination.newFiles.size() - kNamedFiles)) +
                U" 件";
    return note;
}

Text RunFailure::report() const {
    const Text note = destinationNote();
    return note.empty() ? message() : message() + U"\r\n" + note;
}

} // namespace oddsconv
