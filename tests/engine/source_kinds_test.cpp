// The one record of each kind of source file, against the sample files of
// both layouts: the file one byte short reads as still being written, and
// the whole folder converts, each kind into its output.
#include "engine/source_kinds.hpp"

#include "engine/complete_reads.hpp"
#include "engine/refresh_run.hpp"
#include "test_support.hpp"
#include "tools/sample_data.hpp"

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

namespace fs = std::filesystem;
using sample::Layout;

// For each kind and layout: the sample file cut to the length its record
// asks for converts with no warning; one byte shorter, the run waits for it
// and then names it as still being written.
TEST(SourceKinds, AFileOneByteShortIsIncompleteAndTheWholeOneConverts) {
    struct Case {
        SourceKind kind;
        const char* file;   // of the first meeting (venue 26), race 1
        const char* output; // what the conversion makes of it
    };
    const Case cases[] = {
        {SourceKind::Guideline, "UY-1.pat", "UY-A.JRA"},
        {SourceKind::ZO, "ZO2601.pat", "ZO-111.JRA"},
        {SourceKind::UO, "UO2601.pat", "UO-111.JRA"},
        {SourceKind::JO, "JO2601.pat", "UO-111.JRA"},
        {SourceKind::DE, "DE2601.pat", "DE-111.JRA"},
    };
    for (const Layout layout : {Layout::Spat4, Layout::Dnet}) {
        const SourceLayout source =
            layout == Layout::Dnet ? SourceLayout::Dnet : SourceLayout::Spat4;
        const ConvertMode mode = layout == Layout::Dnet ? ConvertMode::Dnet : ConvertMode::Spat4;
        for (const Case& c : cases) {
            if (c.kind == SourceKind::JO && layout == Layout::Dnet)
                continue; // D-net has no wide-odds files
            SCOPED_TRACE(std::string(c.file) + (layout == Layout::Dnet ? " D-net" : " SPAT4"));
            const Text name = fromUtf8(c.file);
            EXPECT_EQ(sourceKindOf(name).kind, c.kind);
            test::TempFolder folder;
            ASSERT_TRUE(sample::writeSampleFolder(folder.path(), {layout, 1, 2, 3}));
            const std::string bytes = test::readBytes(folder / c.file);
            const std::size_t needed = requiredLength(name, bytes, source, nullptr);
            ASSERT_GT(needed, 0u);
            ASSERT_LE(needed, bytes.size());
            for (const std::size_t length : {needed, needed - 1}) {
                SCOPED_TRACE(length);
                test::TempFolder dest;
                test::writeBytes(folder / c.file, bytes.substr(0, length));
                RefreshRun run(builtInVenues());
                run.setControl(test::instantControl());
                const auto done = run.refresh({folder.text(), dest.text(), mode, {}, {}, false});
                if (c.kind == SourceKind::Guideline && length < needed) {
                    ASSERT_FALSE(done); // a short guideline is refused as one
                    continue;
                }
                ASSERT_TRUE(done) << toUtf8(done.error().report());
                EXPECT_EQ(done->warnings.text(),
                          length == needed ? U"" : U"書き込み途中のまま変換: " + name);
                EXPECT_TRUE(fs::exists(dest / c.output));
            }
        }
    }
    EXPECT_EQ(sourceKindOf(U"zo2601.PAT").kind, SourceKind::ZO);
    EXPECT_EQ(sourceKindOf(U"AB.pat").kind, SourceKind::Other);
    EXPECT_EQ(sourceKindOf(U"Z").kind, SourceKind::Other);
    for (const SourceKindRecord& kind : sourceKinds())
        EXPECT_EQ(kind.convert != nullptr, kind.kind == SourceKind::ZO ||
                                               kind.kind == SourceKind::UO ||
                                               kind.kind == SourceKind::DE);
}

} // namespace
} // namespace oddsconv
