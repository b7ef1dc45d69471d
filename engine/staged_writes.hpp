// The writes of a refresh, held back until every output is ready: each
// output goes to a complete temporary file beside its target, and only
// commit() puts them all in place. An output whose target already holds the
// same bytes is not written again. discard() (and the destructor, when
// nothing was committed) removes the temporary files, so a refresh that
// fails leaves the previous outputs as they were.
#pragma once

#include "engine/forwarding_file_system.hpp"

#include <map>
#include <set>

namespace oddsconv {

class StagedWrites final : public ForwardingFileSystem {
public:
    explicit StagedWrites(const FileSystem& base) : ForwardingFileSystem(base) {}
    ~StagedWrites() override { discard(); }
    StagedWrites(const StagedWrites&) = delete;
    StagedWrites& operator=(const StagedWrites&) = delete;

    std::expected<void, FileError> writeFileAtomically(const std::filesystem::path& path,
                                                       std::string_view bytes) const override;

    // Puts every staged file in place of its target. Stops at the first that
    // cannot be put in place (the ones before it are in place) and removes
    // the rest.
    std::expected<void, FileError> commit();

    // Removes the staged files; their targets stay as they were.
    void discard();

    // Every target written, the unchanged ones among them.
    const std::set<std::filesystem::path>& targets() const { return targets_; }
    // The targets that held the same bytes already.
    std::size_t unchanged() const { return unchanged_.size(); }

private:
    mutable std::map<std::filesystem::path, std::filesystem::path> staged_; // target -> temporary
    mutable std::set<std::filesystem::path> targets_;
    mutable std::set<std::filesystem::path> unchanged_;
};

} // namespace oddsconv
