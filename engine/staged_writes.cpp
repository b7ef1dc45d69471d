/*
 * Stages a file only where the new bytes differ from what the target holds, with one temporary per
 * target at most. commit() drains that map in path order. A move that fails ends in discard(), as
 * destruction does.
 */
#include "engine/staged_writes.hpp"

namespace oddsconv {
namespace fs = std::filesystem;

std::expected<void, FileError> StagedWrites::writeFileAtomically(const fs::path& path,
                                                                 std::string_view bytes) const {
    // A later output for the same target replaces the earlier one, as in a run.
    if (const auto earlier = staged_.find(path); earlier != staged_.end()) {
        [[maybe_unused]] const auto removed = base().removeFile(earlier->second);
        staged_.erase(earlier);
    }
    targets_.insert(path);
    // An earlier write may have marked this target as equal, and the new bytes may differ.
    unchanged_.erase(path);
    // A target that cannot be read counts as different and is staged.
    if (const auto old = base().readWholeFile(path); old && *old == bytes) {
        unchanged_.insert(path); // the target holds these bytes already
        return {};
    }
    auto temporary = base().writeTemporary(path, bytes);
    if (!temporary)
        return std::unexpected(temporary.error());
    staged_.emplace(path, std::move(*temporary));
    return {};
}

std::expected<void, FileError> StagedWrites::commit() {
    while (!staged_.empty()) {
        const auto next = staged_.begin();
        if (auto moved = base().moveReplacing(next->second, next->first); !moved) {
            discard();
            return moved;
        }
        // Dropped once moved, so a later discard() deals only with files still waiting.
        staged_.erase(next);
    }
    return {};
}

void StagedWrites::discard() {
    for (const auto& [target, temporary] : staged_)
        [[maybe_unused]] const auto removed = base().removeFile(temporary);
    staged_.clear();
}

} // namespace oddsconv
