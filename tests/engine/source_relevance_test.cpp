// Which source files a refresh's outputs come from, and the narrower second
// look at the folder: the names it stamps must include every file that
// matters, whatever came and went since the first look.
#include "engine/source_relevance.hpp"

#include "engine/file_service.hpp"
#include "engine/source_kinds.hpp"
#include "memory_file_system.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = "/client";

// An odds file of the given name whose venue characters are those given.
std::string oddsFile(TextView name, const std::string& venue) {
    std::string bytes(200, ' ');
    const std::size_t at = sourceKindOf(name).venuePosition(SourceLayout::Spat4);
    if (at != 0)
        bytes.replace(at - 1, 2, venue);
    return bytes;
}

struct Folder {
    std::vector<std::pair<Text, std::string>> files; // name, venue
};

void fill(test::MemoryFileSystem& files, const Folder& folder) {
    files.addFolder(kSource);
    for (const auto& [name, venue] : folder.files)
        files.addFile(kSource / toPath(name), oddsFile(name, venue));
}

std::vector<Text> names(const std::vector<FileStamp>& stamps) {
    std::vector<Text> out;
    for (const FileStamp& stamp : stamps)
        out.push_back(stamp.name);
    return out;
}

TEST(SourceRelevance, KeepsTheGuidelinesAndTheChosenMeetingsFiles) {
    test::MemoryFileSystem files;
    fill(files, {{{U"UY-A.pat", ""},
                  {U"ZO0101.pat", "11"},
                  {U"ZO0201.pat", "22"},
                  {U"UO0101.pat", "11"},
                  {U"UO0201.pat", "22"},
                  {U"JO0101.pat", ""},
                  {U"jo0201.PAT", ""},
                  {U"JO0301.pat", ""}, // no UO file to tell by: may be ours
                  {U"DE0201.pat", "22"},
                  {U"notes.txt", ""}}});
    const SourceRelevance relevance(SourceLayout::Spat4, {U"11"});
    const auto stamps = files.stampFiles(kSource, matching(U"*.pat"));
    ASSERT_TRUE(stamps);
    EXPECT_EQ(names(relevance.filter(files, kSource, *stamps)),
              (std::vector<Text>{U"JO0101.pat", U"JO0301.pat", U"UO0101.pat", U"UY-A.pat",
                                 U"ZO0101.pat"}));
}

// The second look, stamping only what may matter, finds what a full look
// would: the same files kept, for folders changed in the ways a client does.
TEST(SourceRelevance, TheSecondLookMissesNoFileThatMatters) {
    const Folder first{{{U"UY-A.pat", ""},
                        {U"ZO0101.pat", "11"},
                        {U"ZO0201.pat", "22"},
                        {U"UO0101.pat", "11"},
                        {U"UO0201.pat", "22"},
                        {U"JO0101.pat", ""},
                        {U"JO0201.pat", ""},
                        {U"uo0301.pat", "11"},
                        {U"Jo0301.PAT", ""}}};
    struct Case {
        const char* what;
        std::vector<std::pair<Text, std::string>> added;
        std::vector<Text> removed;
    };
    const std::vector<Case> cases = {
        {"nothing changed", {}, {}},
        {"a new file of a chosen meeting", {{U"DE0101.pat", "11"}, {U"ZO0102.pat", "11"}}, {}},
        {"a new guideline file", {{U"UY-B.pat", ""}}, {}},
        {"a new UO file of a chosen meeting and its JO file",
         {{U"UO0102.pat", "11"}, {U"JO0102.pat", ""}},
         {}},
        {"a JO file whose UO file is not there", {{U"JO0909.pat", ""}}, {}},
        {"files of a chosen meeting gone", {}, {U"ZO0101.pat", U"JO0101.pat"}},
        {"the guideline file gone", {}, {U"UY-A.pat"}},
        {"a new file of another meeting", {{U"ZO0202.pat", "22"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::MemoryFileSystem files;
        fill(files, first);
        const SourceRelevance relevance(SourceLayout::Spat4, {U"11"});
        const auto earlier = files.stampFiles(kSource, matching(U"*.pat"));
        ASSERT_TRUE(earlier);
        for (const Text& name : c.removed)
            ASSERT_TRUE(files.removeFile(kSource / toPath(name)));
        for (const auto& [name, venue] : c.added)
            files.addFile(kSource / toPath(name), oddsFile(name, venue));
        const auto whole = files.stampFiles(kSource, matching(U"*.pat"));
        const auto narrow =
            files.stampFiles(kSource, relevance.mayMatter(files, kSource, *earlier));
        ASSERT_TRUE(whole && narrow);
        EXPECT_EQ(names(relevance.filter(files, kSource, *narrow)),
                  names(relevance.filter(files, kSource, *whole)));
        EXPECT_LT(narrow->size(), whole->size()) << "the files of the other meeting are skipped";
    }
}

} // namespace
} // namespace oddsconv
