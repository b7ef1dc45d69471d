// How the meetings of a run are chosen once its guideline files are read:
// all of them when there are one to three, else by the meeting selection
// (a convert button's run), by venue code or by line of the list (the
// command line), or not at all (a refresh with nothing to choose by). A run
// may read its source more than once (when the client changed it meanwhile);
// a choice made by the user is then kept by venue code, so that the user is
// asked once.
#pragma once

#include "engine/meeting_table.hpp"
#include "engine/run_failure.hpp"
#include "engine/user_interface.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <vector>

namespace oddsconv {

class MeetingChooser {
public:
    virtual ~MeetingChooser() = default;
    // The chosen meetings (table indices, in the order of the meeting files
    // A, B, C), or why there are none.
    virtual std::expected<std::vector<std::int16_t>, RunFailure>
    choose(const MeetingTable& meetings) = 0;
};

// Every meeting, when there are one to three.
std::optional<std::vector<std::int16_t>> everyMeetingIfFew(const MeetingTable& meetings);

// A convert button's run: every meeting when there are one to three, else
// the meeting selection of the user interface.
class AskingChooser final : public MeetingChooser {
public:
    explicit AskingChooser(UserInterface& ui) : ui_(ui) {}
    std::expected<std::vector<std::int16_t>, RunFailure>
    choose(const MeetingTable& meetings) override;

private:
    UserInterface& ui_;
    std::optional<std::vector<int>> venues_; // of the user's choice, once made
};

// By venue code, in the order given; with `onlyBeyondThree` the venues are
// used only when the source holds more than three meetings (else every
// meeting is converted).
class VenueChooser final : public MeetingChooser {
public:
    explicit VenueChooser(std::vector<int> venues, bool onlyBeyondThree = false)
        : venues_(std::move(venues)), onlyBeyondThree_(onlyBeyondThree) {}
    std::expected<std::vector<std::int16_t>, RunFailure>
    choose(const MeetingTable& meetings) override;

private:
    std::vector<int> venues_;
    bool onlyBeyondThree_;
};

// By 1-based line of the selection list; the lines become venue codes once
// chosen, so that a second read of the source chooses the same meetings.
class LineChooser final : public MeetingChooser {
public:
    explicit LineChooser(std::vector<int> lines) : lines_(std::move(lines)) {}
    std::expected<std::vector<std::int16_t>, RunFailure>
    choose(const MeetingTable& meetings) override;

private:
    std::vector<int> lines_;
    std::optional<std::vector<int>> venues_;
};

// Every meeting when there are one to three; more is a failure.
class FewMeetingsChooser final : public MeetingChooser {
public:
    std::expected<std::vector<std::int16_t>, RunFailure>
    choose(const MeetingTable& meetings) override;
};

// The message of a run that found more than three meetings and had nothing
// to choose them by.
inline constexpr TextView kTooManyMeetings =
    U"開催が4場以上あります。変換する開催を３場まで選択してください。";

} // namespace oddsconv
