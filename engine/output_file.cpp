/*
 * Adds the line end after the encoding, as plain bytes, and passes on the result of the one write.
 */
#include "engine/output_file.hpp"
#include "text/code_page.hpp"

namespace oddsconv {

std::expected<void, FileError> writeRecordFile(const FileSystem& files,
                                               const std::filesystem::path& path, TextView record) {
    std::string line = encodeCp932(record);
    line += "\r\n";
    return files.writeFileAtomically(path, line);
}

} // namespace oddsconv
