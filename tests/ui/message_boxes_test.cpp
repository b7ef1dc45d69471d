/*
 * Checks how a message request becomes a Qt message box, and how the engine's messages and
 * questions pass through WindowInterface. The first two tests build real boxes without showing
 * them and read their properties. The last one puts a scripted recorder in place of the boxes, so
 * nothing waits for a person.
 */
#include "ui/message_boxes.hpp"

#include "ui/qt_text.hpp"
#include "ui/window_interface.hpp"
#include "ui_fixture.hpp"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace oddsconv::test {
namespace {

TEST(MessageBoxes, QuestionHasYesAndNoInJapaneseWithYesTheDefault) {
    const MessageRequest request{messageTitle(), toQString(U"よろしいですか？"),
                                 MessageIcon::Warning, MessageButtons::YesNo};
    const auto box = makeMessageBox(nullptr, request);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
    // Escape counts as No, so leaving a question with it never agrees to anything.
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->windowTitle(), toQString(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));
    // Qt's own Japanese texts, as on a Japanese desktop.
    EXPECT_TRUE(box->button(QMessageBox::Yes)->text().contains(toQString(U"はい")))
        << box->button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box->button(QMessageBox::No)->text().contains(toQString(U"いいえ")));
}

TEST(MessageBoxes, MessageHasOneOkAndShowsItsTextAsPlainText) {
    // Looks like markup on purpose: read as rich text, the tags would vanish from the message and
    // turn the path bold.
    const QString text = toQString(U"<b>/srv/a&b</b> が存在しません。");
    const MessageIcon icons[] = {MessageIcon::Error, MessageIcon::Warning,
                                 MessageIcon::Information};
    // Paired with the icons above by index; Qt's name for the error icon is Critical.
    const QMessageBox::Icon expected[] = {QMessageBox::Critical, QMessageBox::Warning,
                                          QMessageBox::Information};
    for (int i = 0; i < 3; ++i) {
        const auto box =
            makeMessageBox(nullptr, {messageTitle(), text, icons[i], MessageButtons::Ok});
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->icon(), expected[i]);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), text);
    }
}

TEST(WindowInterface, EngineMessagesBecomeTitledBoxesAndAnswersComeBack) {
    ScriptedMessageBoxes boxes;
    // Only questions use up an answer: the error message takes none, the first question gets false
    // and the second true.
    boxes.answers = {false, true};
    WindowInterface ui(nullptr, boxes);
    ui.showMessage(U"変換元ﾌｫﾙﾀﾞが存在しません。", MessageIcon::Error);
    EXPECT_FALSE(
        ui.askYesNo(U"変換先ﾌｫﾙﾀﾞが存在しません。\r\n作成しますか？", MessageIcon::Warning));
    EXPECT_TRUE(ui.askYesNo(U"よろしいですか？", MessageIcon::Information));

    ASSERT_EQ(boxes.shown.size(), 3u);
    for (const MessageRequest& shown : boxes.shown)
        EXPECT_EQ(shown.title, toQString(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes.shown[1].buttons, MessageButtons::YesNo);
    // The engine's CR LF reaches the Qt box as a single LF.
    EXPECT_EQ(boxes.shown[1].text, toQString(U"変換先ﾌｫﾙﾀﾞが存在しません。\n作成しますか？"));
    EXPECT_EQ(boxes.shown[2].icon, MessageIcon::Information);
}

} // namespace
} // namespace oddsconv::test
