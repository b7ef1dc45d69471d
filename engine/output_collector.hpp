// The outputs of a run, collected in memory as the converters write them,
// to be put in place as one set once every one of them is ready
// (engine/publish_outputs.hpp). A later output for the same name replaces
// the earlier one, as a second write of one file would.
#pragma once

#include "engine/forwarding_file_system.hpp"
#include "engine/publish_outputs.hpp"

#include <map>
#include <vector>

namespace oddsconv {

class OutputCollector final : public ForwardingFileSystem {
public:
    explicit OutputCollector(const FileSystem& base) : ForwardingFileSystem(base) {}

    std::expected<void, FileError> writeFileAtomically(const std::filesystem::path& path,
                                                       std::string_view bytes) const override;

    // In the order of their first writes.
    const std::vector<Output>& outputs() const { return outputs_; }

private:
    mutable std::vector<Output> outputs_;
    mutable std::map<Text, std::size_t> index_; // name -> position in outputs_
};

} // namespace oddsconv
