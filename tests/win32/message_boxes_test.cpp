// The system's own message boxes, as the program asks for them.
#include "win32/message_boxes.hpp"

#include "win32_fixture.hpp"

namespace oddsconv::test {
namespace {

using win32::messageBoxStyle;

TEST(MessageBoxes, StyleCarriesTheIconAndTheButtonsWithYesTheDefault) {
    struct Case {
        MessageIcon icon;
        MessageButtons buttons;
        UINT style;
    };
    const Case cases[] = {
        {MessageIcon::Error, MessageButtons::Ok, MB_ICONERROR | MB_OK},
        {MessageIcon::Warning, MessageButtons::YesNo, MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON1},
        {MessageIcon::Information, MessageButtons::Ok, MB_ICONINFORMATION | MB_OK},
    };
    for (const Case& c : cases) {
        const UINT style = messageBoxStyle(programMessage(U"x", c.icon, c.buttons));
        EXPECT_EQ(style & (MB_ICONMASK | MB_TYPEMASK | MB_DEFMASK), c.style);
        EXPECT_EQ(style & MB_MODEMASK, static_cast<UINT>(MB_APPLMODAL));
    }
}

// The texts of the buttons of the box on the screen, by their identifiers.
struct ShownBox {
    Text title;
    Text text;
    Text yes;
    Text no;
    Text ok;
    bool found = false;
};

ShownBox readBox() {
    ShownBox box;
    HWND window = FindWindowW(L"#32770", nullptr);
    if (!window)
        return box;
    box.found = true;
    box.title = textOfWindow(window);
    box.text = textOfWindow(GetDlgItem(window, 0xFFFF));
    auto button = [&](int id) {
        HWND b = GetDlgItem(window, id);
        return b ? textOfWindow(b) : Text();
    };
    box.yes = button(IDYES);
    box.no = button(IDNO);
    box.ok = button(IDOK);
    return box;
}

// The system's own box, on a Japanese desktop: はい and いいえ, Enter on the
// default button answers Yes; a box without a title of its own gets the
// system's.
TEST(SystemMessageBoxes, AQuestionHasJapaneseYesAndNoWithYesTheDefault) {
    win32::SystemMessageBoxes boxes;
    ShownBox shown;
    whenIdle([&] {
        shown = readBox();
        pressKey(VK_RETURN);
    });
    const bool answer = boxes.show(
        nullptr, programMessage(U"よろしいですか？", MessageIcon::Warning, MessageButtons::YesNo));
    ASSERT_TRUE(shown.found);
    EXPECT_TRUE(answer);
    EXPECT_EQ(shown.title, U"公営ｵｯｽﾞ変換ﾂｰﾙ");
    EXPECT_EQ(shown.text, U"よろしいですか？");
    EXPECT_EQ(shown.yes, U"はい(&Y)");
    EXPECT_EQ(shown.no, U"いいえ(&N)");

    whenIdle([&] {
        shown = readBox();
        pressKey(VK_RETURN);
    });
    boxes.show(nullptr, {std::nullopt, U"変換する開催を３場まで選択してください。",
                         MessageIcon::Error, MessageButtons::Ok});
    ASSERT_TRUE(shown.found);
    EXPECT_NE(shown.title, U"公営ｵｯｽﾞ変換ﾂｰﾙ");
    EXPECT_EQ(shown.text, U"変換する開催を３場まで選択してください。");
    EXPECT_FALSE(shown.title.empty());
    EXPECT_EQ(shown.ok, U"OK");
}

// A path with a byte that no character holds (an escape code point) shows
// the byte as U+FFFD in a box; a field keeps it as it is.
TEST(SystemMessageBoxes, AByteWithoutACharacterShowsAsAReplacement) {
    const Text path = Text(U"C:\\srv\\") + char32_t(0xDC82) + U"x";
    EXPECT_EQ(win32::displayText(path), L"C:\\srv\\\uFFFDx");
    win32::SystemMessageBoxes boxes;
    ShownBox shown;
    whenIdle([&] {
        shown = readBox();
        pressKey(VK_RETURN);
    });
    boxes.show(nullptr, programMessage(U"ﾌｧｲﾙを読み込めません。\r\n" + path, MessageIcon::Error,
                                       MessageButtons::Ok));
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(shown.text, U"ﾌｧｲﾙを読み込めません。\r\nC:\\srv\\\uFFFDx");
}

} // namespace
} // namespace oddsconv::test
