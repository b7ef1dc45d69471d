/*
 * Turns file writes into entries of a vector, found again through a map by file name without its
 * folder.
 */
#include "engine/output_collector.hpp"

#include "engine/file_service.hpp"

namespace oddsconv {

std::expected<void, FileError>
OutputCollector::writeFileAtomically(const std::filesystem::path& path,
                                     std::string_view bytes) const {
    Text name = pathText(path.filename());
    if (const auto known = index_.find(name); known != index_.end()) {
        outputs_[known->second].bytes.assign(bytes);
        return {};
    }
    // The size before the push is the new entry's position.
    index_.emplace(name, outputs_.size());
    outputs_.push_back({std::move(name), std::string(bytes)});
    return {};
}

} // namespace oddsconv
