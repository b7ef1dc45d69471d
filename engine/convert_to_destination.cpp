/*
 * Converts the source into memory and publishes the result only when the files it came from were
 * the same before and after the read. Each attempt stamps the source, lets a new SourceRead read
 * the guidelines, have the meetings chosen and collect the outputs, then stamps again and
 * compares. Differing stamps lead to another attempt after a pause, up to a limit. A steady clock
 * measures the run, while the age of files is taken from the system clock, to which their stamps
 * belong.
 */
#include "engine/convert_to_destination.hpp"

#include "engine/destination_recovery.hpp"
#include "engine/file_service.hpp"
#include "engine/output_collector.hpp"
#include "engine/run_steps.hpp"
#include "engine/source_relevance.hpp"
#include "platform/local_time.hpp"
#include "platform/stop_signal.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace oddsconv {
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

std::unexpected<RunFailure> failure(RunFailureKind kind, Text what, fs::path path = {},
                                    std::error_code reason = {}) {
    return std::unexpected(RunFailure{kind, std::move(what), std::move(path), reason, {}});
}

std::unexpected<RunFailure> fileFailure(const FileError& error) {
    return failure(RunFailureKind::File, Text(fileActionText(error.action)), error.path,
                   error.code);
}

// One read of the source: guideline files, choice, every output in memory.
class SourceRead {
public:
    SourceRead(const FileSystem& files, const ReadRetry& retry)
        : reads_(files, retry), outputs_(reads_) {}

    std::expected<std::vector<std::int16_t>, RunFailure>
    convert(const VenueTable& venues, const RunRequest& request, MeetingChooser& chooser,
            MeetingTable& meetings, Clock::duration& choosing, bool passOverEmpty) {
        const fs::path source = toPath(folderOfField(request.sourceFolder));
        const fs::path dest = toPath(folderOfField(request.destFolder));
        // A reference to the member, so that the layout readMeetings finds is also the one
        // layout() reports.
        SourceLayout& layout = layout_;
        // Just the expectation for reading the guideline files; setMeetings below replaces it with
        // the layout found.
        reads_.setLayout(request.mode == ConvertMode::Dnet ? SourceLayout::Dnet
                                                           : SourceLayout::Spat4);
        if (auto read = readMeetings(reads_, source, request.mode, venues, meetings, layout);
            !read) {
            // The error is either a file error or a refusal by the guideline reader, whose own
            // message and path are passed on.
            if (const auto* file = std::get_if<FileError>(&read.error()))
                return fileFailure(*file);
            const auto& refused = std::get<GuidelineFailure>(read.error());
            return failure(refused.reason == GuidelineFailure::Reason::TooMany
                               ? RunFailureKind::TooManyGuidelines
                               : RunFailureKind::GuidelineRefused,
                           refused.message, refused.path);
        }
        // Tested before the chooser is called, so that nobody is asked to choose from an empty
        // table.
        if (meetings.meetingCount() == 0)
            return failure(RunFailureKind::NoGuidelines, U"投票要項が存在しません。", source);
        const auto asked = Clock::now();
        auto chosen = chooser.choose(meetings);
        // Added up, not set: each attempt calls the chooser again, and the caller takes the whole
        // sum off the run's time.
        choosing += Clock::now() - asked;
        if (!chosen) {
            // A refusal that names no file is reported against the source folder.
            if (chosen.error().path.empty())
                chosen.error().path = source;
            return chosen;
        }
        // Must come before the conversion: from here on the reads note the odds files by meeting,
        // and a file of a meeting not chosen is no longer waited for.
        reads_.setMeetings(layout, meetings);
        if (auto converted = convertChosenMeetings(outputs_, source, dest, meetings, *chosen,
                                                   layout, venues, {passOverEmpty, &empty_});
            !converted)
            return fileFailure(converted.error());
        return chosen;
    }

    RunWarnings warnings() const {
        RunWarnings out;
        for (const fs::path& path : reads_.shortFiles()) {
            // An empty file passed over is said once, as passed over.
            if (std::find(empty_.begin(), empty_.end(), path) == empty_.end())
                out.shortFiles.push_back(pathText(path.filename()));
        }
        for (const fs::path& path : empty_)
            out.emptyFiles.push_back(pathText(path.filename()));
        return out;
    }

    const std::vector<Output>& outputs() const { return outputs_.outputs(); }
    SourceLayout layout() const { return layout_; }
    const std::map<Text, bool>& oddsFilesRead() const { return reads_.oddsFilesRead(); }

private:
    SourceLayout layout_ = SourceLayout::Spat4;
    std::vector<fs::path> empty_;
    // Must stay declared before outputs_, which is built on it: members are constructed in the
    // order of their declaration.
    CompleteReads reads_;
    OutputCollector outputs_;
};

// Today's local date as the guideline files write it: "YYYYMMDD".
Text localToday() {
    // The first ten characters are the date: "2031-05-04 ..." is cut to "2031-05-04" and becomes
    // "20310504".
    Text text = platform::localTimeText(std::chrono::system_clock::now()).substr(0, 10);
    std::erase(text, U'-');
    return text;
}

// The dates of the chosen meetings that are not today, as "YYYY-MM-DD".
std::vector<Text> otherDaysOf(const MeetingTable& meetings, std::span<const std::int16_t> chosen,
                              const Text& today) {
    std::vector<Text> days;
    for (const std::int16_t i : chosen) {
        const Text& date = meetings.entry(i).meetDate;
        // Without a known today nothing is reported. A date that is not eight characters long is
        // passed over, as it could not be split below.
        if (today.empty() || date == today || date.size() != 8)
            continue;
        const Text shown = date.substr(0, 4) + U"-" + date.substr(4, 2) + U"-" + date.substr(6, 2);
        // Several meetings on one day give that day once, in the order of the choice.
        if (std::find(days.begin(), days.end(), shown) == days.end())
            days.push_back(shown);
    }
    return days;
}

// How long ago the newest of the files last changed, by their stamps.
std::chrono::milliseconds quietFor(const std::vector<FileStamp>& stamps) {
    auto newest = std::chrono::system_clock::time_point::min();
    for (const FileStamp& stamp : stamps)
        newest = std::max(newest, stamp.changed);
    // No stamps at all: the longest age, so that the caller does not wait. Subtracting min() from
    // the present would also overflow.
    if (newest == std::chrono::system_clock::time_point::min())
        return std::chrono::milliseconds::max();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now() -
                                                                 newest);
}

} // namespace

// Takes off one pair of quotes around a folder, as a pasted path may have. The size test keeps a
// single quote from counting as both ends.
Text folderOfField(TextView text) {
    if (text.size() >= 2 && text.front() == U'"' && text.back() == U'"')
        text = text.substr(1, text.size() - 2);
    return Text(text);
}

std::expected<void, FileError> makeFolders(const FileSystem& files, const fs::path& folder) {
    std::vector<fs::path> missing;
    // Climbs from the folder to the first entry that exists and collects what lacks on the way.
    // For a/b/c with only a present, that is c, then b. A kind that cannot be read counts as
    // missing; makeFolder then shows whether it matters.
    for (fs::path at = folder; !at.empty();) {
        const auto kind = files.entryKind(at);
        if (kind && *kind != EntryKind::Missing)
            break;
        missing.push_back(at);
        const fs::path parent = at.parent_path();
        // A root is its own parent, so without this the climb would not end.
        if (parent == at)
            break;
        at = parent;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // Made in reverse, parents first. A failure is forgiven if the folder is there by now,
        // which also covers a path with a separator at its end, whose parent is the same folder.
        if (auto made = files.makeFolder(*it); !made) {
            const auto kind = files.entryKind(*it); // made meanwhile by another
            if (!kind || *kind != EntryKind::Folder)
                return made;
        }
    }
    return {};
}

std::expected<RunReport, RunFailure>
convertToDestination(const FileSystem& files, const VenueTable& venues, const RunRequest& request,
                     MeetingChooser& chooser, const RunControl& control, MeetingTable& meetings) {
    const auto started = Clock::now();
    Clock::duration choosing{};
    // True means that a stop came during the wait; the callers below then end the run as
    // interrupted.
    const auto wait = [&](std::chrono::milliseconds time) {
        return control.wait ? control.wait(time) : platform::StopSignal::waitFor(time);
    };
    const auto stopped = [&] {
        return control.stopRequested ? control.stopRequested() : platform::StopSignal::requested();
    };
    const auto interrupted = [] {
        return failure(RunFailureKind::Interrupted, Text(kInterrupted));
    };

    const fs::path source = toPath(folderOfField(request.sourceFolder));
    const fs::path dest = toPath(folderOfField(request.destFolder));
    // Done before the source is read, so that a destination that cannot be recovered ends the run
    // before any meeting is asked for.
    if (auto recovered = recoverDestination(files, dest); !recovered)
        return std::unexpected(recovered.error());

    ReadRetry retry = control.retry;
    // The hooks refer to the local functions above, so they must not be kept beyond this call.
    // Without a wait of its own in control, CompleteReads puts in its default sleep.
    if (!retry.sleep && control.wait)
        retry.sleep = [&](std::chrono::milliseconds time) { wait(time); };
    if (!retry.stop)
        retry.stop = stopped;
    PublishControl publish = control.publish;
    if (!publish.wait)
        publish.wait = wait;

    // The outputs go out only when they come from one state of the source: a
    // read during which the client changed a file is made again.
    for (int attempt = 1;; ++attempt) {
        if (stopped())
            return interrupted();
        // Stamped before the read, so that a change made while reading shows as a difference
        // afterwards.
        const auto before = files.stampFiles(source, matching(U"*.pat"));
        // New for each attempt, so that no outputs or warnings of a discarded read remain.
        SourceRead read(files, retry);
        auto chosen =
            read.convert(venues, request, chooser, meetings, choosing, control.passOverEmptyFiles);
        // Tested before the result, so that a stop is reported as such even when the conversion
        // failed as well.
        if (stopped())
            return interrupted();
        if (!chosen)
            return std::unexpected(chosen.error());
        // Only the files that the outputs come from count.
        std::set<Text> venueCodes;
        for (const std::int16_t i : *chosen)
            venueCodes.insert(meetings.entry(i).venueCode);
        const SourceRelevance relevance(read.layout(), std::move(venueCodes));
        for (const auto& [name, matters] : read.oddsFilesRead())
            relevance.learn(name, matters);
        // The second look stamps only the files that may matter.
        std::vector<FileStamp> earlier;
        // Stays empty when either look at the folder failed. The attempt then counts as one with a
        // changed source, since sameness was not shown.
        std::optional<std::vector<FileStamp>> later;
        if (before) {
            // Both looks go through the same filter, so a change to a file that does not matter
            // for the chosen meetings causes no new read.
            earlier = relevance.filter(files, source, *before);
            if (const auto after =
                    files.stampFiles(source, relevance.mayMatter(files, source, *before)))
                later = relevance.filter(files, source, *after);
        }
        const bool still = later && earlier == *later;
        // A quietLimit of zero turns this wait off, and equal stamps are then enough.
        if (still && control.quietLimit.count() > 0) {
            // Changed less than the settle time ago: wait for the rest of
            // it (within the bound), then read again.
            const auto age = quietFor(*later);
            if (age < control.settle && Clock::now() - started < control.quietLimit) {
                // With a settle time of 2000 ms and a last change 500 ms ago, this waits 1501 ms.
                // The extra millisecond carries the age past the limit.
                if (wait(std::chrono::duration_cast<std::chrono::milliseconds>(control.settle -
                                                                               age) +
                         std::chrono::milliseconds(1)))
                    return interrupted();
                // Cancels the loop's increment, so that settling uses up no attempt. What bounds
                // it is quietLimit, counted from the start of the run.
                --attempt;
                continue;
            }
        }
        if (still) {
            auto published = publishOutputs(files, dest, read.outputs(), publish);
            if (!published)
                return std::unexpected(published.error());
            RunWarnings warnings = read.warnings();
            warnings.otherDays =
                otherDaysOf(meetings, *chosen, control.today ? control.today() : localToday());
            // The choice is moved out here, after otherDaysOf has read it. The time at the
            // selection is taken off, while waits and repeated reads stay in.
            return RunReport{std::move(*chosen),
                             read.layout(),
                             *published,
                             std::move(warnings),
                             relevance,
                             std::chrono::duration_cast<std::chrono::milliseconds>(
                                 Clock::now() - started - choosing)};
        }
        // The last attempt fails at once, without another pause. publishOutputs has not been
        // called by then.
        if (attempt >= control.attempts)
            return failure(RunFailureKind::SourceChanging,
                           U"変換元ﾌｧｲﾙが変換中に書き換えられました。", source);
        if (wait(control.settle))
            return interrupted();
    }
}

} // namespace oddsconv
