// The program's message boxes as Qt makes them.
#include "qt/message_boxes.hpp"

#include "qt/qt_text.hpp"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace oddsconv::test {
namespace {

using qt::makeMessageBox;
using qt::toQString;

TEST(MessageBoxes, QuestionHasYesAndNoInJapaneseWithYesTheDefault) {
    const auto box = makeMessageBox(
        nullptr, programMessage(U"よろしいですか？", MessageIcon::Warning, MessageButtons::YesNo));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
    // Esc answers No although Enter answers Yes, so dismissing the question agrees to nothing.
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->windowTitle(), toQString(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));
    // Qt's own Japanese texts, as on a Japanese desktop.
    EXPECT_TRUE(box->button(QMessageBox::Yes)->text().contains(toQString(U"はい")))
        << box->button(QMessageBox::Yes)->text().toStdString();
    // Part of the caption is enough, because Qt may add a mnemonic to it, such as (&N).
    EXPECT_TRUE(box->button(QMessageBox::No)->text().contains(toQString(U"いいえ")));
}

TEST(MessageBoxes, MessageHasOneOkAndShowsItsTextAsPlainText) {
    // Under Qt's default format, which guesses from the content, the tags here would make this
    // rich text and would not be shown.
    const Text text = U"<b>/srv/a&b</b> が存在しません。";
    const MessageIcon icons[] = {MessageIcon::Error, MessageIcon::Warning,
                                 MessageIcon::Information};
    const QMessageBox::Icon expected[] = {QMessageBox::Critical, QMessageBox::Warning,
                                          QMessageBox::Information};
    // Entries with the same index belong together, such as Error and Critical at 0; a further icon
    // needs both arrays and the bound 3 changed.
    for (int i = 0; i < 3; ++i) {
        const auto box =
            makeMessageBox(nullptr, programMessage(text, icons[i], MessageButtons::Ok));
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->icon(), expected[i]);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), toQString(text));
    }
}

// Lines with LF between them; a byte that no character holds as U+FFFD; no
// title of its own.
TEST(MessageBoxes, TheTextIsShownAsQtWantsIt) {
    // 0xDC82 is the escape for the undecodable byte 0x82 (0xDC00 + 0x82), a lone surrogate and no
    // character.
    const Text path = Text(U"/srv/") + char32_t(0xDC82) + U"x";
    const auto box =
        makeMessageBox(nullptr, {std::nullopt, U"変換先ﾌｫﾙﾀﾞが存在しません。\r\n" + path,
                                 MessageIcon::Error, MessageButtons::Ok});
    // EF BF BD is U+FFFD in UTF-8; the x after it is no hex digit, so it ends the escape and stays
    // the path's last letter.
    EXPECT_EQ(box->text(), QString::fromUtf8("変換先ﾌｫﾙﾀﾞが存在しません。\n/srv/\xEF\xBF\xBDx"));
    EXPECT_TRUE(box->windowTitle().isEmpty());
}

} // namespace
} // namespace oddsconv::test
