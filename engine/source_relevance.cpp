#include "engine/source_relevance.hpp"

#include "engine/file_service.hpp"
#include "engine/source_image.hpp"
#include "engine/source_kinds.hpp"
#include "text/upper_case.hpp"

#include <algorithm>

namespace oddsconv {
namespace fs = std::filesystem;

bool SourceRelevance::venueMatters(const FileSystem& files, const fs::path& path) const {
    const auto bytes = files.readWholeFile(path);
    if (!bytes)
        return true; // cannot tell: it may well be one of ours
    const std::size_t at = sourceKindOf(pathText(path.filename())).venuePosition(layout_);
    const SourceImage image(*bytes);
    if (image.size() < at + 1)
        return true; // too short to tell, as a file being written is
    return venues_.contains(image.takeField(at, 2));
}

bool SourceRelevance::matters(const FileSystem& files, const fs::path& source,
                              TextView name) const {
    if (!wildcardMatch(U"*.pat", name))
        return false;
    return mattersAmongPat(files, source, name);
}

bool SourceRelevance::mattersAmongPat(const FileSystem& files, const fs::path& source,
                                      TextView name) const {
    const SourceKind kind = sourceKindOf(name).kind;
    if (!known_ || kind == SourceKind::Guideline)
        return true;
    if (kind == SourceKind::Other)
        return false;
    if (kind == SourceKind::JO) {
        // The companion of a UO file: it matters as its UO file does.
        if (layout_ != SourceLayout::Spat4)
            return false;
        const auto uo = files.listFiles(source, U"UO" + Text(name.substr(2)));
        return !uo || uo->empty() || matters(files, source, uo->front());
    }
    if (const auto known = answers_.find(name); known != answers_.end())
        return known->second;
    const bool answer = venueMatters(files, source / toPath(name));
    answers_.emplace(Text(name), answer);
    return answer;
}

NameFilter SourceRelevance::mayMatter(const FileSystem& files, const fs::path& source,
                                      const std::vector<FileStamp>& earlier) const {
    if (!known_)
        return matching(U"*.pat");
    // The UO files (by the upper form of their names but the first two
    // letters) that do not matter, unless one of that name in another case does.
    std::set<Text> uoLeftOut;
    std::set<Text> uoKept;
    for (const FileStamp& stamp : earlier) {
        if (sourceKindOf(stamp.name).kind != SourceKind::UO)
            continue;
        (mattersAmongPat(files, source, stamp.name) ? uoKept : uoLeftOut)
            .insert(upperForm(TextView(stamp.name).substr(2)));
    }
    for (const Text& kept : uoKept)
        uoLeftOut.erase(kept);
    return [this, &files, source, uoLeftOut = std::move(uoLeftOut)](TextView name) {
        if (!wildcardMatch(U"*.pat", name))
            return false;
        if (sourceKindOf(name).kind == SourceKind::JO)
            return layout_ == SourceLayout::Spat4 && !uoLeftOut.contains(upperForm(name.substr(2)));
        return mattersAmongPat(files, source, name);
    };
}

std::vector<FileStamp> SourceRelevance::filter(const FileSystem& files, const fs::path& source,
                                               const std::vector<FileStamp>& stamps) const {
    if (!known_)
        return stamps;
    // The answer for each odds file; a JO file then goes with its UO file,
    // found among the same stamps.
    std::vector<int> answers(stamps.size(), -1);
    std::vector<std::size_t> uoFiles;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        const FileStamp& stamp = stamps[i];
        const SourceKind kind = sourceKindOf(stamp.name).kind;
        if (kind == SourceKind::Guideline) {
            answers[i] = 1;
        } else if (kind == SourceKind::Other || kind == SourceKind::JO) {
            answers[i] = 0;
        } else {
            answers[i] = mattersAmongPat(files, source, stamp.name) ? 1 : 0;
        }
        if (kind == SourceKind::UO)
            uoFiles.push_back(i);
    }
    // A JO file's UO file has its name but for the first two letters, in any
    // case; most often in the same case.
    std::map<Text, std::size_t> uoBySuffix;
    for (const std::size_t u : uoFiles)
        uoBySuffix.emplace(stamps[u].name.substr(2), u);
    std::vector<FileStamp> kept;
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        if (sourceKindOf(stamps[i].name).kind == SourceKind::JO && layout_ == SourceLayout::Spat4) {
            const Text suffix = stamps[i].name.substr(2);
            std::optional<std::size_t> uo;
            if (const auto same = uoBySuffix.find(suffix); same != uoBySuffix.end()) {
                uo = same->second;
            } else {
                for (const std::size_t u : uoFiles) {
                    if (compareUpperForms(TextView(stamps[u].name).substr(2), suffix) == 0) {
                        uo = u;
                        break;
                    }
                }
            }
            // With no UO file to tell by, it may be one of ours.
            answers[i] = uo ? answers[*uo] : 1;
        }
        if (answers[i] == 1)
            kept.push_back(stamps[i]);
    }
    return kept;
}

} // namespace oddsconv
