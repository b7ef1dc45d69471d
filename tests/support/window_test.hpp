// The frame of the window tests of every front end: each test runs in a
// fresh current folder, where the program keeps its profile files.
#pragma once

#include "engine/test_support.hpp"
#include "settings/profile_paths.hpp"
#include "settings/settings.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace oddsconv::test {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
    }
    void TearDown() override {
        settle();
        std::filesystem::current_path(previous_);
    }

    // Lets the work that the toolkit has queued run.
    virtual void settle() {}

    const TempFolder& folder() const { return folder_; }
    ProfilePaths paths() const { return profilePathsIn(folder_.path()); }

    void writeSettings(const FolderTexts& folders, std::int16_t mode) {
        ASSERT_TRUE(saveSettings(paths().settingsPath, folders, modeOfNumber(mode)));
    }

    // A folder of the temporary folder, created.
    std::filesystem::path makeFolder(const std::string& name) const {
        const std::filesystem::path path = folder_ / name;
        std::filesystem::create_directories(path);
        return path;
    }

private:
    TempFolder folder_;
    std::filesystem::path previous_;
};

// A source folder of five SPAT4 meetings, in table order: the files list as
// UY-1 to UY-5, each with its own date (the 1st to the 5th of December 2026)
// and venue.
inline void writeFiveMeetings(const std::filesystem::path& source) {
    const char* const venues[] = {"26", "56", "57", "61", "62"};
    for (int i = 0; i < 5; ++i) {
        Guideline guideline;
        guideline.date = "2026120" + std::to_string(i + 1);
        guideline.venue = venues[i];
        writeBytes(source / ("UY-" + std::to_string(i + 1) + ".pat"), guideline.bytes());
    }
}

// The meeting date at the start of a destination's meeting file ("A", "B" or
// "C"), or "" when there is none.
inline std::string meetingDate(const std::filesystem::path& dest, const char* slot) {
    const auto path = dest / (std::string("UY-") + slot + ".JRA");
    return std::filesystem::exists(path) ? readBytes(path).substr(0, 8) : std::string();
}

} // namespace oddsconv::test
