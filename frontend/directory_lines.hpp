// The lines of the folder dialog's directory list: the open folder's
// ancestors from the root down, the open folder itself, then its subfolders
// in listing order. Every front end draws these lines its own way.
#pragma once

#include "text/unicode.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace oddsconv {

struct DirectoryLine {
    Text name;   // the root as the system writes it, else the folder's own name
    Text folder; // the whole path of the folder
    int depth = 0;
    bool open = false; // the open folder or one of its ancestors
};

struct DirectoryListing {
    Text path; // the open folder: absolute, without a trailing separator
    std::vector<DirectoryLine> lines;
    std::size_t openLine = 0; // the line of the open folder
};

// The listing of a folder as typed (made absolute, "." and ".." resolved by
// name); nothing when the folder cannot be listed.
std::optional<DirectoryListing> listDirectory(TextView folder);

// The line that the Enter key opens: the highlighted line (moved there by the
// arrow keys, a click or the letters typed), unless it is the open folder
// itself, where Enter is the dialog's OK. Nothing then, or without a line.
std::optional<std::size_t> lineEnterOpens(const DirectoryListing& listing,
                                          std::optional<std::size_t> highlighted);

} // namespace oddsconv
