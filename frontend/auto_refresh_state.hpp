// What the window's automatic refresh is bound to: the convert pane, its two
// folder texts and its meeting choice as they were when the refresh was
// turned on (or started from the settings), never the fields as they are
// later; and, while it is off, why it stopped.
#pragma once

#include "frontend/panes.hpp"
#include "text/unicode.hpp"

#include <optional>
#include <variant>
#include <vector>

namespace oddsconv {

struct AutoRefreshTarget {
    Pane pane = Pane::Spat4; // a convert pane
    Text source;
    Text dest;
    // The pane's confirmed meeting choice by venue code; it applies only
    // when the source holds more than three meetings.
    std::optional<std::vector<int>> venues;
};

// Why the automatic refresh is off.
enum class AutoRefreshStop {
    NotStarted,
    ByUser,         // the menu entry
    FolderEdited,   // a folder field of the pane it served changed
    PaneSwitched,   // the other convert pane was shown
    ConvertedByHand // a convert button
};

struct AutoRefreshOff {
    AutoRefreshStop why = AutoRefreshStop::NotStarted;
};

// Off, or on with what it runs on.
class AutoRefreshState {
public:
    bool on() const { return std::holds_alternative<AutoRefreshTarget>(state_); }
    // What it runs on, while on.
    const AutoRefreshTarget* target() const { return std::get_if<AutoRefreshTarget>(&state_); }
    // Why it is off; NotStarted while on.
    AutoRefreshStop stopped() const;

    void start(AutoRefreshTarget target) { state_ = std::move(target); }
    // Off, for the reason given (also when it was off already: the latest
    // reason is the one to tell).
    void stop(AutoRefreshStop why) { state_ = AutoRefreshOff{why}; }

    // A folder field now holds the text (typed, or filled by the folder
    // chooser): a field of the pane served that no longer holds the text
    // taken stops the refresh. True when this stopped it.
    bool fieldChanged(FolderField field, TextView text);

    // The end of the window caption that tells why it stopped, when the user
    // did not stop it himself: "自動変換 停止 (ﾌｫﾙﾀﾞ変更)"; empty otherwise.
    Text stopNote() const;

private:
    std::variant<AutoRefreshOff, AutoRefreshTarget> state_;
};

} // namespace oddsconv
