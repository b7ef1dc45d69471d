// The Windows side of the file layer: a target that another program holds
// open, read-only files, reading a file that is being written, and the
// system's reasons from FormatMessageW.
#include "platform/files.hpp"
#include "support/files.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace oddsconv::platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A handle of the test's own, closed at the end of the scope or on release().
class OpenFile {
public:
    // OPEN_EXISTING never creates the file, and a refused open does not throw, so each test
    // asserts open() before relying on the handle. `sharing` names what other opens may still do
    // while this one lasts.
    OpenFile(const fs::path& path, DWORD access, DWORD sharing)
        : handle_(::CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OpenFile() { release(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE handle() const { return handle_; }
    // The handle is reset after closing, so the destructor that follows an explicit release() does
    // not close the same handle twice.
    void release() {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

// A folder that cannot be listed counts as 0, so the checks for exactly one entry fail in that
// case too.
std::size_t entriesIn(const fs::path& folder) {
    const auto entries = listFolder(folder);
    return entries ? entries->size() : 0;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A viewer reading the file: it shares reading and writing, not deletion, so
// the file cannot be renamed over while it is open.
constexpr DWORD kViewerSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

TEST(FilesWin32, TargetHeldOpenIsTriedAgainForAWhileThenReported) {
    test::TempFolder root;
    const fs::path target = root / "UY-A.JRA";
    ASSERT_TRUE(replaceFileBytes(target, "old"));
    OpenFile viewer(target, GENERIC_READ, kViewerSharing);
    ASSERT_TRUE(viewer.open());

    const Clock::time_point start = Clock::now();
    const auto replaced = replaceFileBytes(target, "new");
    const double seconds = secondsSince(start);
    ASSERT_FALSE(replaced);
    // The error code holds an int while the Windows constants are DWORDs, hence the cast.
    const auto code = static_cast<DWORD>(replaced.error().value());
    EXPECT_TRUE(code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED) << code;
    // The lower bound shows that the replacement kept trying instead of giving up at the first
    // refusal, the upper one that it does not block its caller for long.
    EXPECT_GE(seconds, 1.2);
    EXPECT_LT(seconds, 4.0);
    viewer.release();
    EXPECT_EQ(readFileBytes(target), "old");
    EXPECT_EQ(entriesIn(root.path()), 1u); // no temporary file
}

TEST(FilesWin32, TargetReleasedWhileTriedAgainIsReplaced) {
    test::TempFolder root;
    const fs::path target = root / "UY-A.JRA";
    ASSERT_TRUE(replaceFileBytes(target, "old"));
    OpenFile viewer(target, GENERIC_READ, kViewerSharing);
    ASSERT_TRUE(viewer.open());
    // The 300 ms are well below the 1.2 seconds of trying that the test above demands, so the
    // first tries meet the open handle and a later one must get through.
    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        viewer.release();
    });
    const auto replaced = replaceFileBytes(target, "new");
    // Joined before any check, since the thread uses `viewer` by reference and a std::thread
    // destroyed while joinable ends the process.
    closer.join();
    EXPECT_TRUE(replaced) << replaced.error().value();
    EXPECT_EQ(readFileBytes(target), "new");
    EXPECT_EQ(entriesIn(root.path()), 1u);
}

TEST(FilesWin32, ReadOnlyTargetIsRefusedAtOnceAndKept) {
    test::TempFolder root;
    const fs::path target = root / "QB57.ini";
    ASSERT_TRUE(replaceFileBytes(target, "old"));
    ASSERT_NE(::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY), 0);
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(replaceFileBytes(target, "new"));
    // Half a second is less than the 1.2 seconds of repeated tries, so a read-only target must not
    // be treated like one that is merely held open.
    EXPECT_LT(secondsSince(start), 0.5);
    EXPECT_FALSE(removeFile(target));
    EXPECT_EQ(readFileBytes(target), "old");
    EXPECT_EQ(entriesIn(root.path()), 1u);
    ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FilesWin32, FileBeingWrittenByAnotherProgramCanBeRead) {
    test::TempFolder root;
    const fs::path source = root / "ZO2601.pat";
    test::writeBytes(source, "odds");
    // Windows checks sharing in both directions: this handle allows readers, but a reader must
    // itself share writing, or its open fails because write access is already in use.
    OpenFile writer(source, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer.open());
    EXPECT_EQ(readFileBytes(source), "odds");
    EXPECT_EQ(entryKind(source), EntryKind::File);
}

TEST(FilesWin32, FileLockedByAnotherProgramIsAReadError) {
    test::TempFolder root;
    const fs::path source = root / "ZO2601.pat";
    test::writeBytes(source, "odds");
    // Sharing 0 refuses any other open for reading or writing, so the read must return the
    // system's own code rather than empty bytes.
    OpenFile locker(source, GENERIC_READ, 0);
    ASSERT_TRUE(locker.open());
    const auto bytes = readFileBytes(source);
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.error(), std::error_code(ERROR_SHARING_VIOLATION, std::system_category()));
    // The kind of an entry must still be found when its contents cannot be opened.
    EXPECT_EQ(entryKind(source), EntryKind::File);
}

bool japaneseUser() {
    // PRIMARYLANGID drops the regional part of the language identifier, so only the main language
    // is compared.
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE;
}

bool endsInLineBreakOrBlank(const Text& text) {
    return !text.empty() && (text.back() == U'\n' || text.back() == U'\r' || text.back() == U' ');
}

// Covers both outcomes: a known code gives the system's words, an unknown one "error " and the
// number in decimal. 0x2000ABCD is 536870912 + 43981, hence 536914893.
TEST(SystemReason, WindowsErrorsInTheUsersLanguageWithoutALineEnd) {
    const std::error_code missing(ERROR_FILE_NOT_FOUND, std::system_category());
    const Text reason = systemReason(missing);
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(endsInLineBreakOrBlank(reason));
    // ERROR_FILE_NOT_FOUND is 2, so this text would mean that the fallback was used although the
    // system knows the code.
    EXPECT_NE(reason, U"error 2");
    // Setting the variable, to whatever value, turns a user language other than Japanese into a
    // failure; otherwise the Japanese checks below would just be passed over.
    if (std::getenv("ODDSCONV_EXPECT_JAPANESE_USER") != nullptr) {
        ASSERT_TRUE(japaneseUser()) << "the user's language is not Japanese";
    }
    if (japaneseUser()) {
        EXPECT_NE(reason.find(U"ファイル"), Text::npos) << toDisplayUtf8(reason);
        EXPECT_TRUE(reason.ends_with(U"。")) << toDisplayUtf8(reason);
    } else if (PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_ENGLISH) {
        EXPECT_NE(reason.find(U"ile"), Text::npos) << toDisplayUtf8(reason); // "file", "File"
    }
    // A code the system has no text for.
    EXPECT_EQ(systemReason(std::error_code(0x2000ABCD, std::system_category())),
              U"error 536914893");
}

TEST(SystemReason, ErrnoValuesFromTheCLibrary) {
    // make_error_code gives the generic category, so 21 is here an errno value (EISDIR) and not
    // the Windows error of that number.
    const Text reason = systemReason(std::make_error_code(std::errc::is_a_directory));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(endsInLineBreakOrBlank(reason));
    EXPECT_NE(reason, U"error 21");
}

} // namespace
} // namespace oddsconv::platform
