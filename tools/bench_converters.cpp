// oddsconv-bench: Google Benchmark timings of each converter on the synthetic
// folders of the sample-data library, per file.
//
// The converters write into memory here, so the figures are the conversion
// itself; WholeRun converts the folder on disk into a real destination, and
// scripts/bench times the whole oddsconv-cli process against cp -r. Before
// the benchmarks run, the one-time costs of a process (the CP932 tables, the
// narrowing of the first name) are timed and printed.

#include "engine/conversion_run.hpp"
#include "engine/de_converter.hpp"
#include "engine/file_service.hpp"
#include "engine/guideline_reader.hpp"
#include "engine/meeting_files.hpp"
#include "engine/publish_outputs.hpp"
#include "engine/uo_converter.hpp"
#include "engine/zo_converter.hpp"
#include "settings/venue_registry.hpp"
#include "text/code_page.hpp"
#include "text/narrowing.hpp"
#include "tools/sample_data.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace oddsconv;
namespace fs = std::filesystem;

// Answers Yes to every question and confirms the first three meetings.
class SilentInterface : public UserInterface {
public:
    void showMessage(TextView, MessageIcon) override {}
    bool askYesNo(TextView, MessageIcon) override { return true; }
    std::optional<std::vector<int>> chooseMeetings(const std::vector<Text>&) override {
        return std::vector<int>{0, 1, 2};
    }
};

// Reads from disk (the JO companions) but keeps every written file in memory.
class MemoryOutput : public SystemFileSystem {
public:
    std::expected<void, FileError> writeFileAtomically(const fs::path&,
                                                       std::string_view bytes) const override {
        bytesWritten_ += bytes.size();
        benchmark::DoNotOptimize(bytes.data());
        return {};
    }
    std::size_t bytesWritten() const { return bytesWritten_; }

private:
    mutable std::size_t bytesWritten_ = 0;
};

// A removable folder under the system's temporary folder.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(fs::temp_directory_path() /
                ("oddsconv-bench-" + std::to_string(::getpid()) + "-" + name)) {
        std::error_code ec;
        fs::remove_all(path_, ec);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string layoutName(sample::Layout layout) {
    return layout == sample::Layout::Dnet ? "dnet" : "spat4";
}

// One source folder of the sample data, on disk and in memory, with its
// meetings read and numbered as a run would leave them.
struct SampleDay {
    SampleDay(sample::Layout layout, int meetingCount)
        : options{layout, meetingCount, sample::kMaxRaces, 1},
          source(layoutName(layout) + "-" + std::to_string(meetingCount)),
          dest("dest-" + layoutName(layout) + "-" + std::to_string(meetingCount)),
          venues(builtInVenues()) {
        if (!sample::writeSampleFolder(source.path(), options)) {
            std::fprintf(stderr, "oddsconv-bench: cannot write %s\n", source.path().c_str());
            std::exit(1);
        }
        for (sample::SampleFile& file : sample::sampleFiles(options))
            byKind[file.name.substr(0, 2)].push_back(
                {fromUtf8(file.name), SourceImage(std::move(file.bytes))});
        const ConvertMode mode =
            layout == sample::Layout::Dnet ? ConvertMode::Dnet : ConvertMode::Spat4;
        for (const auto& file : byKind["UY"]) {
            if (auto meeting = readGuideline(file.image, mode, venues)) {
                meetings.append(std::move(*meeting));
                sourceLayout = guidelineLayout(file.image);
            }
        }
        const std::vector<std::int16_t> first{1, 2, 3};
        selected.assign(first.begin(),
                        first.begin() + std::min<std::ptrdiff_t>(3, meetings.meetingCount()));
        writeMeetingFiles(meetings, selected, dest.path(), discard);
    }

    OddsContext context(const SourceImage& image, const FileSystem& files) const {
        return OddsContext{image,         sourceLayout, meetings, venues,
                           source.path(), dest.path(),  files};
    }

    struct NamedImage {
        Text name;
        SourceImage image;
    };

    sample::Options options;
    ScratchFolder source;
    ScratchFolder dest;
    VenueTable venues;
    MeetingTable meetings;
    SourceLayout sourceLayout = SourceLayout::Spat4;
    std::vector<std::int16_t> selected;
    std::map<std::string, std::vector<NamedImage>> byKind;
    MemoryOutput discard;
};

SampleDay& realisticDay(sample::Layout layout) {
    static std::map<sample::Layout, std::unique_ptr<SampleDay>> days;
    auto& day = days[layout];
    if (!day)
        day = std::make_unique<SampleDay>(layout, 3);
    return *day;
}

void perFile(benchmark::State& state, std::size_t files) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files));
    state.counters["files"] = static_cast<double>(files);
    state.counters["per_file"] = benchmark::Counter(static_cast<double>(files),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void benchReadGuideline(benchmark::State& state, sample::Layout layout) {
    SampleDay& day = realisticDay(layout);
    const auto& files = day.byKind["UY"];
    const ConvertMode mode =
        layout == sample::Layout::Dnet ? ConvertMode::Dnet : ConvertMode::Spat4;
    for (auto _ : state) {
        for (const auto& file : files)
            benchmark::DoNotOptimize(readGuideline(file.image, mode, day.venues));
    }
    perFile(state, files.size());
}

// Converts every file of one kind of the realistic day.
template <typename Convert>
void benchKind(benchmark::State& state, sample::Layout layout, const char* kind, Convert convert) {
    SampleDay& day = realisticDay(layout);
    const auto& files = day.byKind[kind];
    MemoryOutput output;
    for (auto _ : state) {
        for (const auto& file : files) {
            const ConvertResult result = convert(day.context(file.image, output), file.name);
            if (!result) {
                state.SkipWithError("conversion failed");
                return;
            }
        }
    }
    perFile(state, files.size());
    state.counters["bytes_per_file"] =
        static_cast<double>(output.bytesWritten()) /
        static_cast<double>(
            std::max<std::size_t>(1, static_cast<std::size_t>(state.iterations()) * files.size()));
}

void benchMeetingFiles(benchmark::State& state, sample::Layout layout) {
    SampleDay& day = realisticDay(layout);
    MeetingTable table = day.meetings;
    MemoryOutput output;
    for (auto _ : state) {
        if (!writeMeetingFiles(table, day.selected, day.dest.path(), output)) {
            state.SkipWithError("meeting files failed");
            return;
        }
    }
    perFile(state, day.selected.size());
}

// A whole run on disk, as a scheduler reruns it: the destination holds the
// output of the run before, which the run deletes after its Yes.
void benchWholeRun(benchmark::State& state, sample::Layout layout, int meetings) {
    SampleDay day(layout, meetings);
    SilentInterface ui;
    ConversionRun run(builtInVenues());
    run.setSourceFolder(fromUtf8(day.source.path().string()));
    run.setDestFolder(fromUtf8(day.dest.path().string()));
    run.setConvertMode(layout == sample::Layout::Dnet ? ConvertMode::Dnet : ConvertMode::Spat4);
    for (auto _ : state) {
        if (run.runConversion(ui) != RunOutcome::Converted) {
            state.SkipWithError("run failed");
            return;
        }
    }
    std::size_t sourceFiles = 0;
    for (const auto& [kind, files] : day.byKind)
        sourceFiles += files.size();
    perFile(state, sourceFiles);
}

// The commit window of a set of 111 outputs that all change (three meetings
// of twelve races): from the first rename to the last, the time in which a
// viewer could see a mix; timed alone (manual time), the staging and holding
// before it left out.
void benchCommitWindow(benchmark::State& state) {
    ScratchFolder dest("commit");
    std::vector<Output> sets[2];
    const char* kinds[] = {"ZO", "UO", "DE"};
    for (int v = 0; v < 2; ++v) {
        for (const char* meeting : {"UY-A", "UY-B", "UY-C"})
            sets[v].push_back({fromUtf8(std::string(meeting) + ".JRA"), std::string(149, 'a' + v)});
        for (int slot = 1; slot <= 3; ++slot)
            for (int race = 1; race <= 12; ++race)
                for (const char* kind : kinds)
                    sets[v].push_back({fromUtf8(std::string(kind) + "-" + std::to_string(slot) +
                                                "1" + "0123456789ABC"[race] + ".JRA"),
                                       std::string(900, 'a' + v)});
    }
    int v = 0;
    for (auto _ : state) {
        const auto done = publishOutputs(systemFileSystem(), dest.path(), sets[v]);
        if (!done || done->written - done->unchanged != 111) {
            state.SkipWithError("the set was not put in place");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(done->commitWindow).count());
        v = 1 - v;
    }
}

double millisecondsOf(auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The one-time costs a process pays on its first conversion; they must run
// before anything else in the process touches the code page or narrowing.
void printFirstUseCosts() {
    const std::string bytes = "\x83\x54\x83\x4e\x83\x89"; // サクラ
    Text decoded;
    const double tables = millisecondsOf([&] { decoded = decodeCp932(bytes); });
    const double narrowing = millisecondsOf([&] { benchmark::DoNotOptimize(narrowName(decoded)); });
    const double second = millisecondsOf([&] { benchmark::DoNotOptimize(narrowName(decoded)); });
    std::printf("first use: CP932 tables %.3f ms, first narrowed name %.3f ms (next one %.4f ms)\n",
                tables, narrowing, second);
}

} // namespace

int main(int argc, char** argv) {
    printFirstUseCosts();
    using sample::Layout;
    for (const Layout l : {Layout::Spat4, Layout::Dnet}) {
        const std::string name = layoutName(l);
        benchmark::RegisterBenchmark(("ReadGuideline/" + name).c_str(),
                                     [l](benchmark::State& s) { benchReadGuideline(s, l); });
        benchmark::RegisterBenchmark(("ZO/" + name).c_str(), [l](benchmark::State& s) {
            benchKind(s, l, "ZO", [](const OddsContext& c, TextView) { return convertZO(c); });
        });
        benchmark::RegisterBenchmark(
            (l == Layout::Spat4 ? "UO+JO/" + name : "UO/" + name).c_str(),
            [l](benchmark::State& s) {
                benchKind(s, l, "UO",
                          [](const OddsContext& c, TextView file) { return convertUO(c, file); });
            });
        benchmark::RegisterBenchmark(("DE/" + name).c_str(), [l](benchmark::State& s) {
            benchKind(s, l, "DE", [](const OddsContext& c, TextView) { return convertDE(c); });
        });
        benchmark::RegisterBenchmark(("MeetingFiles/" + name).c_str(),
                                     [l](benchmark::State& s) { benchMeetingFiles(s, l); });
    }
    for (int meetings : {3, 26})
        benchmark::RegisterBenchmark(
            ("WholeRun/spat4/meetings:" + std::to_string(meetings)).c_str(),
            [meetings](benchmark::State& s) { benchWholeRun(s, Layout::Spat4, meetings); })
            ->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark("CommitWindow/111files", benchCommitWindow)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
