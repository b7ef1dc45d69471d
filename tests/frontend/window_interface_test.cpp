// The engine's messages and questions as a main window shows them.
#include "fake_windows.hpp"

#include <gtest/gtest.h>

namespace oddsconv::test {
namespace {

TEST(WindowInterface, EngineMessagesBecomeTitledBoxesAndAnswersComeBack) {
    FakeBoxes boxes;
    // Answers are used up in order by the questions alone: the plain message before them takes
    // none, so the first question gets false and the second true.
    boxes.answers = {false, true};
    WindowInterface<FakeOwner, FakeMeetingDialog> ui(boxes);
    ui.showMessage(U"変換元ﾌｫﾙﾀﾞが存在しません。", MessageIcon::Error);
    EXPECT_FALSE(
        ui.askYesNo(U"変換先ﾌｫﾙﾀﾞが存在しません。\r\n作成しますか？", MessageIcon::Warning));
    EXPECT_TRUE(ui.askYesNo(U"よろしいですか？", MessageIcon::Information));

    // Boxes are recorded in call order, so index 0 is the message and 1 and 2 are the questions.
    ASSERT_EQ(boxes.shown.size(), 3u);
    for (const MessageRequest& shown : boxes.shown)
        EXPECT_EQ(shown.title, Text(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes.shown[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes.shown[1].text, U"変換先ﾌｫﾙﾀﾞが存在しません。\r\n作成しますか？");
    EXPECT_EQ(boxes.shown[2].icon, MessageIcon::Information);
}

} // namespace
} // namespace oddsconv::test
