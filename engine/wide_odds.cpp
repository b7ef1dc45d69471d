#include "engine/wide_odds.hpp"

#include "engine/file_service.hpp"

#include <algorithm>
#include <optional>

namespace oddsconv {

namespace {

const OddsText& noOdds() {
    static const OddsText value(kNoOdds);
    return value;
}

bool inTable(int i, int j) {
    return i >= 1 && i <= WideOddsTable::kRunners && j >= 1 && j <= WideOddsTable::kRunners;
}

// The array index of a runner number that inTable has accepted.
std::size_t cell(int runner) {
    return static_cast<std::size_t>(runner - 1);
}

} // namespace

WideOddsTable::WideOddsTable() {
    for (auto& row : low_)
        row.fill(noOdds());
    high_ = low_;
}

const OddsText& WideOddsTable::low(int i, int j) const {
    return inTable(i, j) ? low_[cell(i)][cell(j)] : noOdds();
}

const OddsText& WideOddsTable::high(int i, int j) const {
    return inTable(i, j) ? high_[cell(i)][cell(j)] : noOdds();
}

void WideOddsTable::set(int i, int j, const OddsText& low, const OddsText& high) {
    if (!inTable(i, j))
        return;
    low_[cell(i)][cell(j)] = low;
    high_[cell(i)][cell(j)] = high;
}

WideOddsTable readWideOdds(const SourceImage& joFile) {
    WideOddsTable table;
    std::size_t p = kWideOddsFirstByte;
    for (int i = 1; i <= 15; ++i) {
        for (int j = i + 1; j <= 16; ++j) {
            table.set(i, j, normalizeWideOdds(takeOddsField(joFile, p, 5)),
                      normalizeWideOdds(takeOddsField(joFile, p + 5, 5)));
            p += kWideOddsRecordBytes;
        }
    }
    return table;
}

std::filesystem::path wideOddsPath(const std::filesystem::path& sourceFolder, TextView uoFileName) {
    const TextView rest = uoFileName.substr(std::min<std::size_t>(2, uoFileName.size()));
    return sourceFolder / toPath(U"JO" + Text(rest));
}

namespace {

// The companion's path as the folder holds it: the name as formed, or else the
// one file whose name differs from it only in letter case, as a Windows folder
// would find it. Nothing when there is no such file.
std::expected<std::optional<std::filesystem::path>, FileError>
findCompanion(const OddsContext& context, TextView uoFileName) {
    const std::filesystem::path& sourceFolder = context.sourceFolder;
    const std::filesystem::path exact = wideOddsPath(sourceFolder, uoFileName);
    // The run's listing holds only files: a name found there exactly needs no
    // look-up of its own.
    const Text exactName = pathText(exact.filename());
    if (!context.sourceNames.empty() &&
        std::binary_search(context.sourceNames.begin(), context.sourceNames.end(), exactName,
                           [](TextView a, TextView b) { return listsBefore(a, b); }))
        return exact;
    const auto kind = context.files.entryKind(exact);
    if (!kind)
        return std::unexpected(kind.error()); // not even looked up: a failure
    if (*kind == EntryKind::File)
        return exact;
    if (*kind != EntryKind::Missing)
        return std::nullopt; // a folder or other non-file of that name counts as absent
    const Text& name = exactName;
    if (!context.sourceNames.empty()) {
        const std::optional<Text> listed = findIgnoringCase(context.sourceNames, name);
        if (!listed)
            return std::nullopt;
        return sourceFolder / toPath(*listed);
    }
    if (name.find_first_of(U"*?") != Text::npos)
        return std::nullopt;
    auto names = context.files.listFiles(sourceFolder, name); // a pattern without wildcards
    if (!names)
        return std::unexpected(names.error());
    if (names->empty())
        return std::nullopt;
    return sourceFolder / toPath(names->front());
}

} // namespace

std::expected<WideOddsTable, FileError> loadWideOdds(const OddsContext& context,
                                                     TextView uoFileName) {
    if (context.layout != SourceLayout::Spat4)
        return WideOddsTable();
    const auto path = findCompanion(context, uoFileName);
    if (!path)
        return std::unexpected(path.error());
    if (!*path)
        return WideOddsTable();
    auto bytes = context.files.readWholeFile(**path);
    if (!bytes)
        return std::unexpected(bytes.error());
    return readWideOdds(SourceImage(std::move(*bytes)));
}

} // namespace oddsconv
