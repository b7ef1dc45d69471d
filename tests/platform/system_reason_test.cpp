#include "platform/files.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace oddsconv::platform {
namespace {

// Sets the process locale for one test and puts the old one back.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) {
        previous_ = std::setlocale(LC_ALL, nullptr);
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ProcessLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string previous_;
    bool ok_ = false;
};

const std::error_code kMissing = std::make_error_code(std::errc::no_such_file_or_directory);

TEST(SystemReason, JapaneseUnderAJapaneseLocale) {
    ProcessLocale japanese("ja_JP.UTF-8");
    if (!japanese.ok())
        GTEST_SKIP() << "the ja_JP.UTF-8 locale is not generated here";
    EXPECT_EQ(systemReason(kMissing), U"そのようなファイルやディレクトリはありません");
    EXPECT_EQ(systemReason(std::make_error_code(std::errc::file_exists)), U"ファイルが存在します");
}

// An environment variable for one test, put back afterwards.
class Environment {
public:
    Environment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            previous_ = old;
        ::setenv(name, value, 1);
    }
    ~Environment() {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(SystemReason, TheEnvironmentsLanguageWhenTheProgramSetNone) {
    ProcessLocale plain("C");
    ASSERT_TRUE(plain.ok());
    Environment japanese("LC_ALL", "ja_JP.UTF-8");
    if (std::setlocale(LC_ALL, "ja_JP.UTF-8") == nullptr)
        GTEST_SKIP() << "the ja_JP.UTF-8 locale is not generated here";
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(systemReason(kMissing), U"そのようなファイルやディレクトリはありません");
}

TEST(SystemReason, UntranslatedWithoutALocale) {
    ProcessLocale plain("C");
    ASSERT_TRUE(plain.ok());
    Environment none("LC_ALL", "C");
    EXPECT_EQ(systemReason(kMissing), U"No such file or directory");
}

TEST(SystemReason, NeverBytesOfAnotherEncoding) {
    // An EUC-JP locale would give its messages in EUC-JP bytes; the reason is
    // then the untranslated text, which is valid in any output.
    ProcessLocale euc("ja_JP.EUC-JP");
    if (!euc.ok())
        GTEST_SKIP() << "the ja_JP.EUC-JP locale is not generated here";
    EXPECT_EQ(systemReason(kMissing), U"No such file or directory");
}

} // namespace
} // namespace oddsconv::platform
