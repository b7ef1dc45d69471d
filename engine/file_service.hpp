// How a run names and orders files: paths from text, case-insensitive
// wildcard matching and the listing order of folders.
#pragma once

#include "text/unicode.hpp"

#include <filesystem>
#include <optional>
#include <span>

namespace oddsconv {

// A path from the text a user typed or a file name as listed.
std::filesystem::path toPath(TextView text);

// The text of a path (for messages and for the names of a listing).
Text pathText(const std::filesystem::path& path);

// True when the name matches the wildcard pattern ("*" any run, "?" one
// character), ignoring letter case.
bool wildcardMatch(TextView pattern, TextView name);

// Listing order: by upper-case form, ties broken by the exact name, as an NTFS
// folder lists its names.
bool listsBefore(TextView a, TextView b);

// Comparison of the upper-case forms alone: names that differ only in letter
// case stand side by side in listing order.
int compareUpperForms(TextView a, TextView b);

// The first name of a list in listing order that differs from `name` at most
// in letter case, or nothing.
std::optional<Text> findIgnoringCase(std::span<const Text> listing, TextView name);

} // namespace oddsconv
