#include "qt/qt_text.hpp"

#include <gtest/gtest.h>

namespace oddsconv::qt {
namespace {

// Folder texts go from the settings file into the fields and back; a byte
// that CP932 could not decode (an escape) must come back as the same escape.
TEST(QtText, RoundTripKeepsEscapesAndCharactersBeyondTheBasicPlane) {
    const std::vector<Text> cases = {
        U"",
        U"C:\\SPAT4\\ｵｯｽﾞ",
        Text(U"/tmp/a") + char32_t(0xDC80) + U"b" + char32_t(0xDCFF),
        U"𠮷野家/\U0001F40E",
        Text(1, char32_t(0xDC81)) + U"𠮷", // an escape right before a surrogate pair
    };
    for (const Text& text : cases) {
        const QString qt = toQString(text);
        EXPECT_EQ(toText(qt), text);
    }
    EXPECT_EQ(toQString(U"𠮷").size(), 2);
    EXPECT_EQ(toQString(U"𠮷"), QString::fromUcs4(U"𠮷", 1));
}

TEST(QtText, DisplayTextTurnsCrLfIntoLineFeeds) {
    EXPECT_EQ(toDisplayText(U"変換先ﾌｫﾙﾀﾞが存在しません。\r\n作成しますか？"),
              QString::fromUcs4(U"変換先ﾌｫﾙﾀﾞが存在しません。\n作成しますか？"));
}

TEST(QtText, DisplayTextShowsAByteWithoutACharacterAsAReplacement) {
    const Text path = Text(U"/srv/") + char32_t(0xDC82) + U"x";
    EXPECT_EQ(toDisplayText(path), QString::fromUtf8("/srv/\xEF\xBF\xBDx"));
}

} // namespace
} // namespace oddsconv::qt
