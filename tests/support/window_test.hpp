// The frame of the window tests of every front end: each test runs in a
// fresh current folder, where the program keeps its profile files; and the
// folders that the tests of each window start from.
#pragma once

#include "engine/test_support.hpp"
#include "settings/profile_paths.hpp"
#include "settings/settings.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// The folders that a folder dialog test browses, in the current folder:
// alpha (with inner) and beta; the SPAT4 pane shown at the start; the drives
// that the dialog is to list.
template <typename Base> class FolderTreeTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        here_ = textOf(std::filesystem::current_path());
        alpha_ = textOf(this->makeFolder("alpha"));
        this->makeFolder("alpha/inner");
        this->makeFolder("beta");
        this->writeSettings({}, 1);
    }

    Text here_;
    Text alpha_;
    std::vector<Text> drives_;
};

// A source folder of five SPAT4 meetings, in table order (the files list as
// UY-1 to UY-5, each with its own date, the 1st to the 5th of December 2026,
// and venue), and an empty destination; the SPAT4 pane's fields hold them.
template <typename Base> class FiveMeetingsTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        source_ = this->makeFolder("source");
        dest_ = this->makeFolder("dest");
        const char* const venues[] = {"26", "56", "57", "61", "62"};
        for (int i = 0; i < 5; ++i) {
            Guideline guideline;
            guideline.date = "2026120" + std::to_string(i + 1);
            guideline.venue = venues[i];
            writeBytes(source_ / ("UY-" + std::to_string(i + 1) + ".pat"), guideline.bytes());
        }
        this->writeSettings({textOf(source_), textOf(dest_), U"", U""}, 1);
    }

    // The meeting date at the start of the meeting file "A", "B" or "C" of
    // the destination, or "" when there is none.
    std::string meetingDate(const char* slot) const {
        const auto path = dest_ / (std::string("UY-") + slot + ".JRA");
        return std::filesystem::exists(path) ? readBytes(path).substr(0, 8) : std::string();
    }

    // The dates of the meeting files A, B and C, "" for one not there.
    std::vector<std::string> meetingDates() const {
        return {meetingDate("A"), meetingDate("B"), meetingDate("C")};
    }

    std::filesystem::path source_;
    std::filesystem::path dest_;
};

// A SPAT4 source of one meeting and a destination that the first refresh
// makes, in the SPAT4 pane's fields: the automatic refresh's folders.
template <typename Base> class RefreshFoldersTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        source_ = this->makeFolder("source");
        dest_ = this->folder() / "dest";
        guideline("UY-1.pat", "26");
        this->writeSettings({textOf(source_), textOf(dest_), U"", U""}, 1);
    }

    // A guideline file of the source.
    void guideline(const std::string& name, const std::string& venue, bool dnet = false) {
        Guideline g;
        g.venue = venue;
        g.dnet = dnet;
        writeBytes(source_ / name, g.bytes());
    }

    std::filesystem::path source_;
    std::filesystem::path dest_;
};

} // namespace oddsconv::test
