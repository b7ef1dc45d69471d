/*
 * Compares a changed field with the texts the refresh was started on and turns the state off when
 * they differ.
 */
#include "frontend/auto_refresh_state.hpp"

namespace oddsconv {

AutoRefreshStop AutoRefreshState::stopped() const {
    const auto* off = std::get_if<AutoRefreshOff>(&state_);
    return off ? off->why : AutoRefreshStop::NotStarted;
}

bool AutoRefreshState::fieldChanged(FolderField field, TextView text) {
    const AutoRefreshTarget* bound = target();
    if (!bound || paneOfField(field) != bound->pane)
        return false;
    // A field that holds its starting text again, as when the chooser confirms the same folder,
    // leaves the refresh on.
    if (text == (isSourceField(field) ? bound->source : bound->dest))
        return false;
    stop(AutoRefreshStop::FolderEdited);
    return true;
}

Text AutoRefreshState::stopNote() const {
    return stopped() == AutoRefreshStop::FolderEdited ? Text(U"自動変換 停止 (ﾌｫﾙﾀﾞ変更)") : Text();
}

} // namespace oddsconv
