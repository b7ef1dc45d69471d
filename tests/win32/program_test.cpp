// oddsconv.exe as a whole: when it cannot start, a box says why instead of
// an exit without a word.
#include "win32/program.hpp"

#include "win32_fixture.hpp"

namespace oddsconv::test {
namespace {

TEST(Program, ACurrentFolderThatCannotBeReadIsToldInABox) {
    Win32Boxes boxes;
    const std::error_code gone(ERROR_PATH_NOT_FOUND, std::system_category());
    EXPECT_EQ(win32::runProgram(std::unexpected(gone), boxes, SW_HIDE), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const MessageRequest& box = boxes.shown[0];
    EXPECT_TRUE(box.text.starts_with(U"ｶﾚﾝﾄﾌｫﾙﾀﾞを読み込めません。\r\n")) << toUtf8(box.text);
    EXPECT_GT(box.text.size(), Text(U"ｶﾚﾝﾄﾌｫﾙﾀﾞを読み込めません。\r\n").size()); // the reason
    EXPECT_EQ(box.title, Text(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
}

} // namespace
} // namespace oddsconv::test
