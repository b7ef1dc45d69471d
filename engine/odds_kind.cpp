/*
 * Classifies source files by name prefix and tells where a kind stores its venue code.
 */
#include "engine/odds_kind.hpp"

namespace oddsconv {

SourceKind sourceKindOfName(TextView name) {
    // A name shorter than two characters is taken whole and ends as Other.
    Text kind(name.substr(0, 2));
    for (char32_t& c : kind) {
        if (c >= U'a' && c <= U'z')
            c = c - U'a' + U'A';
    }
    if (kind == U"UY")
        return SourceKind::Guideline;
    if (kind == U"ZO")
        return SourceKind::ZO;
    if (kind == U"UO")
        return SourceKind::UO;
    if (kind == U"JO")
        return SourceKind::JO;
    if (kind == U"DE")
        return SourceKind::DE;
    return SourceKind::Other;
}

std::size_t venuePosition(SourceKind kind, SourceLayout layout) {
    switch (kind) {
    case SourceKind::ZO:
    case SourceKind::UO:
        return layout == SourceLayout::Dnet ? 59 : 55;
    case SourceKind::DE:
        return 39;
    default:
        // Positions count from 1, so 0 cannot be mistaken for a real one.
        return 0;
    }
}

} // namespace oddsconv
