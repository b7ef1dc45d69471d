/*
 * Holds the name rules that listings and lookups share: conversion between text and paths,
 * wildcard matching and one ordering. Matching and ordering compare upper-case forms through the
 * same helper, so they agree on which letters are equal. A list sorted with listsBefore can be
 * searched with findIgnoringCase.
 */
#include "engine/file_service.hpp"

#include "platform/files.hpp"
#include "text/upper_case.hpp"

#include <algorithm>

namespace oddsconv {
namespace fs = std::filesystem;

namespace {

char32_t upper(char32_t c) {
    return upperCase(c);
}

} // namespace

fs::path toPath(TextView text) {
    return platform::pathFromText(text);
}

Text pathText(const fs::path& path) {
    return platform::textOfPath(path);
}

bool wildcardMatch(TextView pattern, TextView name) {
    // Iterative match with one backtrack point for the last "*".
    std::size_t p = 0, n = 0, starP = TextView::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == U'?' || upper(pattern[p]) == upper(name[n]))) {
            ++p;
            ++n;
        } else if (starP != TextView::npos) {
            // The last star takes one more character and matching resumes behind it. With "a*bc"
            // and "abbc", the "c" fails against the second "b"; the star then takes the first "b",
            // and "bc" matches the rest.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "DE*" accepts "DE".
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

int compareUpperForms(TextView a, TextView b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t ua = upper(a[i]);
        const char32_t ub = upper(b[i]);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

// The exact name decides between names equal in upper case, so sorting gives one fixed order for
// different names.
bool listsBefore(TextView a, TextView b) {
    const int order = compareUpperForms(a, b);
    return order != 0 ? order < 0 : a < b;
}

// The listing must be sorted by listsBefore, or the binary search may miss the name. Of several
// spellings that differ only in case, the first in that order is returned.
std::optional<Text> findIgnoringCase(std::span<const Text> listing, TextView name) {
    const auto at =
        std::lower_bound(listing.begin(), listing.end(), name, [](const Text& entry, TextView key) {
            return compareUpperForms(entry, key) < 0;
        });
    if (at == listing.end() || compareUpperForms(*at, name) != 0)
        return std::nullopt;
    return *at;
}

} // namespace oddsconv
