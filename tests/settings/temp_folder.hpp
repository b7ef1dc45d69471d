// A fresh folder per test, removed with everything in it afterwards, and
// helpers for the raw bytes of a file.
#pragma once

#include "support/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace oddsconv::testing {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override { folder_.emplace(); }
    void TearDown() override { folder_.reset(); }

    const std::filesystem::path& folder() const { return folder_->path(); }
    std::filesystem::path file(std::string_view name) const { return folder_->path() / name; }

    static std::string readBytes(const std::filesystem::path& path) {
        return test::readBytes(path);
    }
    static void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
        test::writeBytes(path, bytes);
    }

    // Names of everything in the folder, to see that no temporary file is left.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder()))
            names.insert(entry.path().filename().string());
        return names;
    }

private:
    std::optional<test::TempFolder> folder_;
};

} // namespace oddsconv::testing
