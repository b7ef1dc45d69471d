/*
 * Repeats the read of a source file that is shorter than its kind needs, until it is long enough,
 * the attempts are used up or a stop is requested. The needed length is worked out anew for each
 * read, since it can depend on the bytes. Once the meetings are set, each read also notes whether
 * an odds file belongs to a chosen one.
 */
#include "engine/complete_reads.hpp"

#include "text/code_page.hpp"

#include "engine/file_service.hpp"
#include "engine/guideline_reader.hpp"
#include "engine/number_text.hpp"
#include "engine/source_image.hpp"
#include "engine/source_kinds.hpp"

#include <algorithm>
#include <thread>

namespace oddsconv {

std::size_t requiredLength(TextView fileName, std::string_view bytes, SourceLayout layout,
                           const MeetingTable* meetings) {
    const SourceKindRecord& kind = sourceKindOf(fileName);
    const SourceImage image{std::string(bytes)};
    const std::size_t venueAt = kind.venuePosition(layout);
    // The position counts from 1 and the code takes two places: at position 5 the image must reach
    // 6.
    if (venueAt != 0 && meetings && image.size() >= venueAt + 1 &&
        findMeeting(*meetings, image.takeField(venueAt, 2)) == 0)
        return 0; // a file of a meeting that is not converted
    return kind.requiredLength(layout, image);
}

void CompleteReads::noteOddsFile(const Text& name, std::string_view bytes) const {
    const SourceKindRecord& kind = sourceKindOf(name);
    if (kind.kind == SourceKind::JO) {
        oddsRead_[name] = true;
        return;
    }
    const std::size_t at = kind.venuePosition(layout_);
    // Too short to show its venue, so nothing is noted; a later, longer read can still do it.
    if (at == 0 || bytes.size() < at + 1)
        return;
    oddsRead_[name] = findMeeting(*meetings_, decodeCp932(bytes.substr(at - 1, 2))) != 0;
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
        // With 6 attempts and 250 ms, a short file costs five pauses, 1250 ms. It is still
        // returned as a successful read.
        if (attempt >= retry_.attempts || (retry_.stop && retry_.stop())) {
            short_.push_back(path);
            return bytes;
        }
        retry_.sleep(retry_.pause);
    }
}

} // namespace oddsconv
