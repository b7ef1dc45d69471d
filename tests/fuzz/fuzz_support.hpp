// Shared by the fuzz targets: a quiet user interface, a scratch folder for
// the files a target writes, and a run context whose chosen meeting matches
// the venue code of the input, so that the converters get past the lookup.
#pragma once

#include "engine/meeting_table.hpp"
#include "engine/odds_context.hpp"
#include "engine/source_image.hpp"
#include "engine/user_interface.hpp"
#include "settings/venue_registry.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace oddsconv::fuzz {

class QuietInterface : public UserInterface {
public:
    void showMessage(TextView, MessageIcon) override {}
    bool askYesNo(TextView, MessageIcon) override { return true; }
    std::optional<std::vector<int>> chooseMeetings(const std::vector<Text>&) override {
        return std::vector<int>{0};
    }
};

// A folder of this process under the temporary folder, made once and removed
// when the fuzzer exits.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* name)
        : path_(std::filesystem::temp_directory_path() /
                ("oddsconv-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_ / "src");
        std::filesystem::create_directories(path_ / "dst");
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& scratchFolder(const char* name) {
    static const ScratchFolder folder(name);
    return folder.path();
}

// Output files are checked and dropped instead of written, which keeps the
// converters' fuzzing fast: every record is one line ended by CR LF, written to
// a plain name in the destination folder.
class DiscardingFileSystem : public SystemFileSystem {
public:
    std::expected<void, FileError> writeFileAtomically(const std::filesystem::path& path,
                                                       std::string_view bytes) const override {
        const std::string name = path.filename().string();
        if (!bytes.ends_with("\r\n") || name.find('/') != std::string::npos ||
            !name.ends_with(".JRA") || path.parent_path().filename() != "dst")
            __builtin_trap();
        return {};
    }
};

inline std::string input(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A meeting table whose first entry is chosen and has the venue code found at
// the given position of the image.
struct OddsRun {
    SourceImage image;
    MeetingTable meetings;
    VenueTable venues = builtInVenues();
    std::filesystem::path source;
    std::filesystem::path dest;

    OddsRun(std::string bytes, std::size_t venuePosition, const char* name)
        : image(std::move(bytes)), source(scratchFolder(name) / "src"),
          dest(scratchFolder(name) / "dst") {
        MeetingRecord m;
        m.venueCode = image.takeField(venuePosition, 2);
        m.venueLabel = venueAbbrev(venues, m.venueCode);
        m.slotDigit = U"1";
        m.meetDate = U"20261220";
        m.meetRound = U"01";
        m.meetDay = U"01";
        m.meetKind = U"1";
        m.raceBets = U"1" + Text(24, U'0');
        meetings.append(m);
    }

    OddsContext context(SourceLayout layout) const {
        static const DiscardingFileSystem files;
        return OddsContext{image, layout, meetings, venues, source, dest, files};
    }
};

} // namespace oddsconv::fuzz
