/*
 * Fills the meeting table from the guideline files, then converts the chosen meetings with that
 * table. readMeetings sets both the table and the layout that convertChosenMeetings takes, so it
 * comes first. Either one returns at its first failure and leaves in place what it had done by
 * then.
 */
#include "engine/run_steps.hpp"

#include "engine/file_service.hpp"
#include "engine/guideline_reader.hpp"
#include "engine/meeting_files.hpp"
#include "engine/source_image.hpp"
#include "engine/source_kinds.hpp"

namespace oddsconv {
namespace fs = std::filesystem;

std::expected<void, MeetingsFailure> readMeetings(const FileSystem& files, const fs::path& source,
                                                  ConvertMode mode, const VenueTable& venues,
                                                  MeetingTable& meetings, SourceLayout& layout) {
    meetings.reset();
    const auto names = files.listFiles(source, U"UY-*.pat");
    if (!names)
        return std::unexpected(names.error());
    for (const Text& name : *names) {
        const fs::path path = source / toPath(name);
        auto bytes = files.readWholeFile(path);
        if (!bytes)
            return std::unexpected(bytes.error());
        const SourceImage image(std::move(*bytes));
        auto meeting = readGuideline(image, mode, venues);
        if (!meeting)
            return std::unexpected(GuidelineFailure{GuidelineFailure::Reason::Refused, path,
                                                    std::move(meeting.error().message)});
        // Tested after the parse, so a malformed file is reported as refused even when the table
        // is already full, and before the append, so the table never overflows.
        if (meetings.full())
            return std::unexpected(GuidelineFailure{GuidelineFailure::Reason::TooMany, path,
                                                    U"投票要項が26場を超えています。"});
        // Each accepted file overwrites the layout, so the last in listing order decides it. With
        // no guideline files the caller's value stays as it was.
        layout = guidelineLayout(image);
        meetings.append(std::move(*meeting));
    }
    return {};
}

std::expected<void, FileError>
convertChosenMeetings(const FileSystem& files, const fs::path& source, const fs::path& dest,
                      MeetingTable& meetings, std::span<const std::int16_t> chosen,
                      SourceLayout layout, const VenueTable& venues, EmptyFiles empty) {
    // The meeting files are written before the source is listed, so a later failure leaves them in
    // dest.
    if (auto written = writeMeetingFiles(meetings, chosen, dest, files); !written)
        return written;
    const auto names = files.listFiles(source, U"*.pat");
    if (!names)
        return std::unexpected(names.error());
    for (const Text& name : *names) {
        // Only the kinds that are converted are read: guideline and wide-odds
        // files are passed over without a read of their own.
        const SourceKindRecord& kind = sourceKindOf(name);
        if (!kind.convert)
            continue;
        const fs::path path = source / toPath(name);
        auto bytes = files.readWholeFile(path);
        if (!bytes)
            return std::unexpected(bytes.error());
        // Must come before the bytes are moved into the image below. The list of passed-over files
        // is optional: without one, the file is skipped silently.
        if (bytes->empty()) {
            if (!empty.passOver)
                return std::unexpected(FileError{FileAction::Empty, path, {}});
            if (empty.passedOver)
                empty.passedOver->push_back(path);
            continue;
        }
        const SourceImage image(std::move(*bytes));
        // No test is made here of whether the file belongs to a chosen meeting: the converter gets
        // the meeting table and the whole listing along with the image.
        const OddsContext context{image, layout, meetings, venues, source, dest, files, *names};
        const ConvertResult result = kind.convert(context, name);
        if (!result)
            return std::unexpected(result.error());
    }
    return {};
}

} // namespace oddsconv
