// The profile-file reader and writer over any file: reads never fail, and a
// key that was written reads back as written.
#include "fuzz_support.hpp"
#include "settings/profile_file.hpp"

#include <fstream>

using namespace oddsconv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratchFolder("profile") / "QB57.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << fuzz::input(data, size);
    }
    for (TextView section : {U"FOLDER", U"OPTION", U"開催情報", U"folder", U""}) {
        for (TextView key : {U"SpatPath", U"Process", U"26", U"0", U""})
            (void)profileRead(section, key, file);
    }
    if (profileWrite(U"OPTION", U"Process", U"2", file) &&
        profileRead(U"OPTION", U"Process", file) != U"2")
        __builtin_trap();
    if (profileWrite(U"開催情報", U"26", U"名古屋", file) &&
        profileRead(U"開催情報", U"26", file) != U"名古屋")
        __builtin_trap();
    return 0;
}
