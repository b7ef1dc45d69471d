// Which files of the source folder a refresh's outputs come from: every
// guideline file, and the odds files (ZO, UO, DE, and the JO companions of
// the UO files) of the chosen meetings. Changes to the rest of the folder
// (the meetings not converted, files of other kinds) do not call for a
// refresh, and do not make a read of the source count as disturbed.
#pragma once

#include "engine/file_system.hpp"
#include "engine/odds_context.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace oddsconv {

class SourceRelevance {
public:
    // Before the meetings are known: every .pat file matters.
    SourceRelevance() = default;
    // The venue codes (two characters each, as the guideline files give
    // them) of the chosen meetings.
    SourceRelevance(SourceLayout layout, std::set<Text> venueCodes)
        : known_(true), layout_(layout), venues_(std::move(venueCodes)) {}

    bool known() const { return known_; }

    // What a read of the source found out: whether an odds file is one of
    // the chosen meetings'. A file keeps its meeting from one version to the
    // next.
    void learn(const Text& name, bool matters) const { answers_[name] = matters; }

    // Whether the file of this name matters; an odds file that no read has
    // told about is asked for its venue (its first bytes), once.
    bool matters(const FileSystem& files, const std::filesystem::path& source, TextView name) const;

    // The stamps of the files that matter.
    std::vector<FileStamp> filter(const FileSystem& files, const std::filesystem::path& source,
                                  const std::vector<FileStamp>& stamps) const;

    // A filter of the names worth a stamp in a later look at the folder: the
    // files that may matter, judged by name and by what the earlier stamps
    // showed (a JO file goes with the UO file of its name among them). It
    // keeps every file that filter() would keep of the later stamps, and
    // lets the rest of a large folder go without a look-up each. It holds
    // on to this object and the file system.
    NameFilter mayMatter(const FileSystem& files, const std::filesystem::path& source,
                         const std::vector<FileStamp>& earlier) const;

private:
    // The same, for a name known to be one of a .pat file.
    bool mattersAmongPat(const FileSystem& files, const std::filesystem::path& source,
                         TextView name) const;
    bool venueMatters(const FileSystem& files, const std::filesystem::path& path) const;

    bool known_ = false;
    SourceLayout layout_ = SourceLayout::Spat4;
    std::set<Text> venues_;
    // The answers for the odds files, by name.
    mutable std::map<Text, bool, std::less<>> answers_;
};

} // namespace oddsconv
