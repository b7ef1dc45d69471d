#include "engine/output_file.hpp"

#include "engine/file_service.hpp"

namespace oddsconv {

std::expected<void, FileError> writeRecordFile(const std::filesystem::path& path, TextView record) {
    std::string line = encodeCp932(record);
    line += "\r\n";
    return writeFileAtomically(path, line);
}

} // namespace oddsconv
