#include "engine/complete_reads.hpp"

#include "engine/file_service.hpp"
#include "engine/guideline_reader.hpp"
#include "engine/number_text.hpp"
#include "engine/odds_kind.hpp"
#include "engine/source_image.hpp"

#include <algorithm>
#include <thread>

namespace oddsconv {
namespace {

// The announced runner count at a position, as the converters read it.
std::size_t runnersAt(const SourceImage& image, std::size_t position) {
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(readNumber(image.takeField(position, 2)), 0, 18));
}

} // namespace

std::size_t requiredLength(TextView fileName, std::string_view bytes, SourceLayout layout,
                           const MeetingTable* meetings) {
    const SourceKind kind = sourceKindOfName(fileName);
    const bool dnet = layout == SourceLayout::Dnet;
    if (kind == SourceKind::Guideline)
        return std::min(kSpat4GuidelineLength, kDnetGuidelineLength);
    if (kind == SourceKind::JO)
        return 1362;
    if (kind == SourceKind::Other)
        return 0;

    const SourceImage image{std::string(bytes)};
    const std::size_t venueAt = venuePosition(kind, layout);
    if (meetings && image.size() >= venueAt + 1 &&
        findMeeting(*meetings, image.takeField(venueAt, 2)) == 0)
        return 0; // a file of a meeting that is not converted
    if (kind == SourceKind::UO)
        return dnet ? 914 : 882;
    if (kind == SourceKind::ZO) {
        // The pair block, and the runner entries of 17 bytes each.
        const std::size_t runners = runnersAt(image, dnet ? 206 : 174);
        if (runners == 0)
            return dnet ? 387 : 355;
        return (dnet ? 707 : 675) + 17 * runners;
    }
    // DE: the race name, and the runner entries; the last D-net byte of an
    // entry is not read.
    const std::size_t runners = runnersAt(image, 48);
    return dnet ? std::max<std::size_t>(129, 128 + 37 * runners) : 101 + 35 * runners;
}

void CompleteReads::noteOddsFile(const Text& name, std::string_view bytes) const {
    const SourceKind kind = sourceKindOfName(name);
    if (kind == SourceKind::JO) {
        oddsRead_[name] = true;
        return;
    }
    const std::size_t at = venuePosition(kind, layout_);
    if (at == 0)
        return;
    const SourceImage image{std::string(bytes.substr(0, std::min(bytes.size(), at + 8)))};
    if (image.size() >= at + 1)
        oddsRead_[name] = findMeeting(*meetings_, image.takeField(at, 2)) != 0;
}

CompleteReads::CompleteReads(const FileSystem& base, ReadRetry retry)
    : ForwardingFileSystem(base), retry_(std::move(retry)) {
    if (!retry_.sleep)
        retry_.sleep = [](std::chrono::milliseconds time) { std::this_thread::sleep_for(time); };
}

std::expected<std::string, FileError>
CompleteReads::readWholeFile(const std::filesystem::path& path) const {
    const Text name = pathText(path.filename());
    for (int attempt = 1;; ++attempt) {
        auto bytes = base().readWholeFile(path);
        if (!bytes)
            return bytes;
        if (meetings_)
            noteOddsFile(name, *bytes);
        const std::size_t needed = requiredLength(name, *bytes, layout_, meetings_);
        if (bytes->size() >= needed && !(needed > 0 && bytes->empty()))
            return bytes;
        if (attempt >= retry_.attempts || (retry_.stop && retry_.stop())) {
            short_.push_back(path);
            return bytes;
        }
        retry_.sleep(retry_.pause);
    }
}

} // namespace oddsconv
