/*
 * Drives the main window through its menus, fields, buttons and keys, and checks both what it
 * shows and what it leaves on disk. Pane 0 is SPAT4, 1 is D-net and 2 the notes; text1 and text2
 * hold the source and destination folders of the first two. Settings and venue files have to be
 * written before start(), which loads them, and the saved settings are read back after the window
 * is closed. Message boxes do not wait for a user: a test queues its replies in boxes.answers
 * first and then looks at boxes.shown.
 */
#include "ui/fm_main.hpp"

#include "frontend/notes_text.hpp"
#include "settings/settings.hpp"
#include "settings/venue_registry.hpp"
#include "ui/directory_list.hpp"
#include "ui/qt_text.hpp"
#include "ui_fixture.hpp"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace oddsconv::test {
namespace {

using namespace Qt::StringLiterals;

QString q(TextView text) {
    return toQString(text);
}

// The panes that can be seen, by index.
std::vector<int> visiblePanes(const FmMain& window) {
    // isVisible() is also false for a pane whose window is hidden, so the list is meaningful only
    // while the window is open. Comparing the whole list catches two panes shown at once as well
    // as a wrong one.
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        if (window.picture1(i)->isVisible())
            shown.push_back(i);
    }
    return shown;
}

const QString kSpatCaption = q(U"SPAT4 ｵｯｽﾞ変換ﾂｰﾙ [ﾜｲﾄﾞ対応版]");
const QString kDnetCaption = q(U"D-net ｵｯｽﾞ変換ﾂｰﾙ");
const QString kNotesCaption = q(U"公営ｵｯｽﾞ変換ﾂｰﾙ");

using FmMainTest = UiTest;

// With no settings file the window must come up on the notes pane with empty folder fields, and
// with no venue file it must create one. Closing it untouched still has to write a settings file.
TEST_F(FmMainTest, FirstStartInAnEmptyFolder) {
    auto window = start();

    // The registry received the six built-in venues.
    const VenueTable venues = loadVenues(paths().venuePath);
    // An assertion that ends the test here, since row(0) below needs at least one row.
    ASSERT_EQ(venues.venueCount(), 6);
    EXPECT_EQ(venues.row(0).name, U"名古屋");

    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), kNotesCaption);
    EXPECT_EQ(visiblePanes(*window), std::vector<int>{2});
    EXPECT_EQ(window->convertMode(), ConvertMode::Notes);
    EXPECT_EQ(window->centralWidget()->size(), QSize(460, 150));

    const QString notes = window->text3()->toPlainText();
    EXPECT_EQ(notes, toDisplayText(notesText(builtInVenues())));
    EXPECT_TRUE(
        notes.endsWith(q(U"【登録開催地】\n「名古屋」「浦和」「船橋」「大井」「川崎」「笠松」\n")));
    EXPECT_TRUE(window->text3()->isReadOnly());

    // The notes face keeps its columns: a fixed-pitch Japanese face.
    const QFontInfo face(window->text3()->font());
    // Which of the two faces is found depends on the fonts installed. QFontInfo reports the face
    // really in use, not the one asked for, so a silent fallback to a proportional font fails
    // here.
    EXPECT_TRUE(face.family() == QStringLiteral("IPAGothic") ||
                face.family() == QStringLiteral("Noto Sans Mono CJK JP"))
        << face.family().toStdString();
    EXPECT_EQ(face.pointSize(), 9);

    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(window->text1(i)->text().isEmpty());
        EXPECT_TRUE(window->text2(i)->text().isEmpty());
    }

    window->close();
    ASSERT_TRUE(std::filesystem::exists(paths().settingsPath));
    // The notes mode and the empty folders must be in the file as values that load again, not just
    // be the state of the window.
    const LoadedSettings saved = loadSettings(paths().settingsPath);
    EXPECT_EQ(saved.convertMode, ConvertMode::Notes);
    EXPECT_EQ(saved.folders.spatPath, U"");
    EXPECT_EQ(saved.folders.dnetConv, U"");
}

// Covers a last line that is partly filled and one that is exactly full, with a registry written
// before the window starts.
TEST_F(FmMainTest, RegisteredVenuesAreListedSixToALine) {
    struct Case {
        int count;
        const char32_t* tail;
    };
    // The line break follows each sixth name and is not put between lines: 7 venues give a full
    // line, a break and one name with nothing after it, while 12 give two full lines that both end
    // in a break.
    const Case cases[] = {
        {7, U"「場0」「場1」「場2」「場3」「場4」「場5」\n「場6」"},
        {12, U"「場0」「場1」「場2」「場3」「場4」「場5」\n「場6」「場7」「場8」「場9」「場10」"
             U"「場11」\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        VenueTable venues;
        // Counting from 10 keeps the first value at two digits: 12 venues run from 10 to 21. The
        // names count from 0, so the last one is 場11.
        for (int i = 0; i < c.count; ++i)
            venues.add({fromUtf8(std::to_string(i + 10)), fromUtf8("場" + std::to_string(i))});
        // The second round must not find the first round's registry. In the first round there is
        // no file yet, which remove() accepts without an error.
        std::filesystem::remove(paths().venuePath);
        ASSERT_TRUE(saveVenues(venues, paths().venuePath));

        auto window = start();
        const QString notes = window->text3()->toPlainText();
        EXPECT_TRUE(notes.endsWith(q(U"【登録開催地】\n") + q(c.tail))) << notes.toStdString();
        // An existing registry is left as it is: the six built-in venues are added to a missing
        // one, not to this one.
        EXPECT_EQ(loadVenues(paths().venuePath).venueCount(), c.count);
        window->close();
    }
}

// Goes through the three panes and back, with text entered in two of them on the way, to show that
// hiding a pane does not clear its fields.
TEST_F(FmMainTest, MenusSwitchThePaneAndTheFieldsKeepTheirText) {
    auto window = start();
    window->menuSpat()->trigger();
    EXPECT_EQ(window->windowTitle(), kSpatCaption);
    EXPECT_EQ(visiblePanes(*window), std::vector<int>{0});
    EXPECT_EQ(window->picture1(0)->x(), 0);
    EXPECT_EQ(window->convertMode(), ConvertMode::Spat4);
    QTest::keyClicks(window->text1(0), q(U"/srv/spat4"));

    window->menuDnet()->trigger();
    EXPECT_EQ(window->windowTitle(), kDnetCaption);
    EXPECT_EQ(visiblePanes(*window), std::vector<int>{1});
    EXPECT_EQ(window->picture1(1)->x(), 0);
    EXPECT_EQ(window->convertMode(), ConvertMode::Dnet);
    window->text2(1)->insert(q(U"/srv/ｵｯｽﾞ")); // typed (keyClicks knows ASCII only)

    window->menuWar()->trigger();
    EXPECT_EQ(window->windowTitle(), kNotesCaption);
    EXPECT_EQ(visiblePanes(*window), std::vector<int>{2});
    // The notes pane sits 2 pixels in from the left edge; the two folder panes start at 0.
    EXPECT_EQ(window->picture1(2)->x(), 2);
    EXPECT_EQ(window->convertMode(), ConvertMode::Notes);

    window->menuSpat()->trigger();
    window->menuSpat()->trigger(); // the mode already shown: nothing changes
    EXPECT_EQ(window->windowTitle(), kSpatCaption);
    EXPECT_EQ(visiblePanes(*window), std::vector<int>{0});
    EXPECT_EQ(window->text1(0)->text(), q(U"/srv/spat4"));
    EXPECT_EQ(window->text2(1)->text(), q(U"/srv/ｵｯｽﾞ"));
    window->close();
}

// Modes 1 to 3 choose their own pane. Numbers outside that range, here 0, 4 and -7, fall back to
// the notes pane, but the number itself must survive: a file with -7 still holds -7 after a start
// and a close without a menu choice.
TEST_F(FmMainTest, SavedModeChoosesThePaneAndIsSavedBackAsItCame) {
    struct Case {
        std::int16_t mode;
        int pane;
        QString caption;
    };
    const Case cases[] = {
        {1, 0, kSpatCaption},  {2, 1, kDnetCaption},  {3, 2, kNotesCaption},
        {0, 2, kNotesCaption}, {4, 2, kNotesCaption}, {-7, 2, kNotesCaption},
    };
    // Four different texts, so that two fields swapped on loading would show up.
    const FolderTexts folders{U"/a/spat", U"/b/spat-dest", U"/c/dnet", U"/d/dnet-dest"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        writeSettings(folders, c.mode);
        auto window = start();
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(visiblePanes(*window), std::vector<int>{c.pane});
        // Compared as numbers because the mode may hold a value that has no enumerator, such as 4.
        EXPECT_EQ(modeNumber(window->convertMode()), c.mode);
        EXPECT_EQ(window->text1(0)->text(), q(U"/a/spat"));
        EXPECT_EQ(window->text2(0)->text(), q(U"/b/spat-dest"));
        EXPECT_EQ(window->text1(1)->text(), q(U"/c/dnet"));
        EXPECT_EQ(window->text2(1)->text(), q(U"/d/dnet-dest"));
        window->close();
        const LoadedSettings saved = loadSettings(paths().settingsPath);
        EXPECT_EQ(modeNumber(saved.convertMode), c.mode);
        EXPECT_EQ(saved.folders.dnetPath, U"/c/dnet");
    }
}

// The counterpart of the test above: 9 is kept only until the user picks a pane. After the SPAT4
// menu the saved mode is SPAT4's, not 9.
TEST_F(FmMainTest, ModeOutsideTheRangeTakesTheMenuChoiceAndIsThenSaved) {
    writeSettings({}, 9);
    auto window = start();
    window->menuSpat()->trigger();
    EXPECT_TRUE(window->command1(0)->isVisible());
    window->close();
    EXPECT_EQ(loadSettings(paths().settingsPath).convertMode, ConvertMode::Spat4);
}

// Both panes get usable folders, so a run that took its texts from the wrong pane would succeed
// there and leave its files in spat-dest.
TEST_F(FmMainTest, DnetConvertRunsWithExactlyTheDnetTexts) {
    const auto spatSource = makeFolder("spat-source");
    const auto spatDest = makeFolder("spat-dest");
    const auto dnetSource = makeFolder("dnet-source");
    const auto dnetDest = folder() / "dnet-dest"; // not there yet
    writeBytes(spatSource / "UY-1.pat", Guideline{}.bytes());
    writeBytes(spatDest / "keep.jra", "old");
    Guideline dnet;
    dnet.dnet = true;
    writeBytes(dnetSource / "UY-1.pat", dnet.bytes());

    // The D-net fields are loaded empty and typed in afterwards. The run therefore has to use what
    // the fields hold at the click, not what the settings file held at the start.
    writeSettings({textOf(spatSource), textOf(spatDest), U"", U""}, 2);
    auto window = start();
    QTest::keyClicks(window->text1(1), toQString(textOf(dnetSource)));
    QTest::keyClicks(window->text2(1), toQString(textOf(dnetDest)));
    // Answers the Yes/No question about the missing folder. The box that reports success has only
    // an OK button.
    boxes.answers = {true}; // create the destination

    QTest::mouseClick(window->command1(1), Qt::LeftButton);

    // Checked before the two references are taken, as indexing past the end of the list would be
    // undefined.
    ASSERT_EQ(boxes.shown.size(), 2u) << ::testing::PrintToString(boxes.texts());
    const MessageRequest& question = boxes.shown[0];
    EXPECT_EQ(question.title, q(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));
    EXPECT_EQ(question.text, q(U"変換先ﾌｫﾙﾀﾞが存在しません。\n作成しますか？"));
    EXPECT_EQ(question.icon, MessageIcon::Warning);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    const MessageRequest& done = boxes.shown[1];
    EXPECT_EQ(done.text, q(U"変換しました。"));
    EXPECT_EQ(done.icon, MessageIcon::Information);
    EXPECT_EQ(done.buttons, MessageButtons::Ok);
    EXPECT_EQ(done.title, q(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));

    EXPECT_TRUE(std::filesystem::exists(dnetDest / "UY-A.JRA"));
    EXPECT_EQ(window->conversionRun().sourceLayout(), SourceLayout::Dnet);
    // The SPAT4 pane's folders were not touched.
    EXPECT_TRUE(std::filesystem::exists(spatDest / "keep.jra"));
    // keep.jra alone would not prove that the SPAT4 folder was left out of it; a converted file
    // beside it would.
    EXPECT_FALSE(std::filesystem::exists(spatDest / "UY-A.JRA"));
    EXPECT_EQ(window->convertMode(), ConvertMode::Dnet);
    window->close();
}

// The mirror of the run above: the file is a D-net guideline, but the SPAT4 pane is the one
// converting. The error must be the only box, with no success message after it.
TEST_F(FmMainTest, SpatConvertRefusesADnetGuidelineWithTheSpatMessage) {
    const auto source = makeFolder("source");
    const auto dest = makeFolder("dest");
    Guideline dnet;
    dnet.dnet = true;
    writeBytes(source / "UY-1.pat", dnet.bytes());
    writeSettings({textOf(source), textOf(dest), U"", U""}, 1);
    auto window = start();
    window->command1(0)->click();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"SPAT4の投票要項ではありません。"});
    EXPECT_EQ(boxes.shown.at(0).icon, MessageIcon::Error);
    window->close();
}

TEST_F(FmMainTest, EveryCloseSavesTheFieldsAndTheMode) {
    enum class Way { CloseBox, MenuEnd };
    for (const Way way : {Way::CloseBox, Way::MenuEnd}) {
        SCOPED_TRACE(static_cast<int>(way));
        // Each round starts without a settings file, so the values read at its end can only come
        // from that round's close.
        std::filesystem::remove(paths().settingsPath);
        auto window = start();
        window->menuDnet()->trigger();
        window->text1(1)->setText(q(U"/srv/d-net"));
        // This field belongs to the SPAT4 pane, which is hidden here. Saving must cover the fields
        // of both panes, not just the shown one.
        window->text2(0)->setText(q(U"/srv/velkora"));
        if (way == Way::CloseBox)
            window->close();
        else
            window->menuEnd()->trigger();
        EXPECT_FALSE(window->isVisible());

        const LoadedSettings saved = loadSettings(paths().settingsPath);
        EXPECT_EQ(saved.convertMode, ConvertMode::Dnet);
        EXPECT_EQ(saved.folders.dnetPath, U"/srv/d-net");
        EXPECT_EQ(saved.folders.spatConv, U"/srv/velkora");
        EXPECT_EQ(saved.folders.spatPath, U"");
    }
}

// A Linux path may hold bytes that are not valid UTF-8. Such a byte is kept as 0xDC00 plus its
// value, so 0x80 becomes 0xDC80. The text passes through a line edit on its way back to the file,
// and a replacement character put in at any step would name another folder.
TEST_F(FmMainTest, FolderTextsWithUndecodableBytesSurviveLoadAndSave) {
    const Text odd = Text(U"/srv/") + char32_t(0xDC80) + U"x"; // byte 0x80: no character
    writeSettings({odd, U"", U"", U""}, 1);
    auto window = start();
    window->close();
    EXPECT_EQ(loadSettings(paths().settingsPath).folders.spatPath, odd);
}

// Typing as a user types: into whatever has the keyboard focus.
void type(const QString& keys) {
    // The assertion leaves only this helper, not the test that called it. The failure is still
    // recorded, and no key is sent to a null widget.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClicks(focused, keys);
}

// Switching panes has to move the keyboard focus too, or keys would go on changing a field the
// user can no longer see.
TEST_F(FmMainTest, KeysReachOnlyTheShownPane) {
    writeSettings({U"/spat/source", U"", U"/dnet/source", U""}, 1);
    auto window = start();
    window->activateWindow();
    // Without an active window QApplication::focusWidget() is null, so the focus checks below have
    // to wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->text1(0)->setFocus();

    window->menuDnet()->trigger();
    EXPECT_EQ(QApplication::focusWidget(), window->text1(1));
    type(u"3"_s);
    EXPECT_EQ(window->text1(0)->text(), u"/spat/source"_s);
    EXPECT_EQ(window->text1(1)->text(), u"/dnet/source3"_s);

    // Back to SPAT4: the field takes the keys without one replacing its text.
    window->menuSpat()->trigger();
    // Focus must return without selecting the text: with a selection the 4 would replace the whole
    // path instead of giving /spat/source4.
    EXPECT_EQ(QApplication::focusWidget(), window->text1(0));
    EXPECT_FALSE(window->text1(0)->hasSelectedText());
    type(u"4"_s);
    EXPECT_EQ(window->text1(0)->text(), u"/spat/source4"_s);
    EXPECT_EQ(window->text1(1)->text(), u"/dnet/source3"_s);

    window->menuWar()->trigger();
    EXPECT_EQ(QApplication::focusWidget(), window->text3());
    // A key sent straight to a hidden pane's field is not taken either.
    QTest::keyClicks(window->text1(0), u"5"_s);
    QTest::keyClicks(window->text1(1), u"5"_s);
    window->close();
    // The saved file confirms it: each field gained just the one digit typed while its pane was
    // shown, and neither of the 5s.
    const LoadedSettings saved = loadSettings(paths().settingsPath);
    EXPECT_EQ(saved.folders.spatPath, U"/spat/source4");
    EXPECT_EQ(saved.folders.dnetPath, U"/dnet/source3");
}

// A plain push button reacts to Space but not to Enter unless it is a dialog's default, so the
// window has to provide for Enter itself.
TEST_F(FmMainTest, EnterOnAFocusedButtonPressesIt) {
    writeSettings({}, 2);
    auto window = start();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // Enter in a folder field does nothing of its own.
    window->text1(1)->setFocus();
    QTest::keyClick(window->text1(1), Qt::Key_Return);
    EXPECT_TRUE(boxes.shown.empty());

    window->command1(1)->setFocus();
    QTest::keyClick(window->command1(1), Qt::Key_Return);
    // Both folder fields are empty, so pressing the convert button brings up the missing source
    // message. That box serves as proof of the press.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"変換元ﾌｫﾙﾀﾞが存在しません。"});
    // Key_Return is the main key and Key_Enter the one on the keypad; both must work, hence a
    // second box.
    QTest::keyClick(window->command1(1), Qt::Key_Enter);
    EXPECT_EQ(boxes.shown.size(), 2u);

    window->command2(3)->setFocus();
    // Button 3 is the D-net destination's. The target counts from 1, which makes it 4.
    QTest::keyClick(window->command2(3), Qt::Key_Return);
    ASSERT_NE(window->folderChooser(), nullptr);
    EXPECT_EQ(window->pickerTarget(), 4);
    window->close();
}

// What a screen reader calls the controls that show no text of their own.
TEST_F(FmMainTest, FieldsButtonsAndNotesCarryAccessibleNames) {
    writeSettings({}, 1);
    auto window = start();
    // A widget without an accessible interface yields an empty name, so the comparison fails
    // instead of a null pointer being used.
    auto nameOf = [](QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    for (int pane = 0; pane < 2; ++pane) {
        SCOPED_TRACE(pane);
        EXPECT_EQ(nameOf(window->text1(pane)), q(U"変換元"));
        EXPECT_EQ(nameOf(window->text2(pane)), q(U"変換先"));
        // The buttons come in pairs by pane: 0 and 1 for SPAT4, 2 and 3 for D-net, the source
        // first.
        EXPECT_EQ(nameOf(window->command2(2 * pane)), q(U"変換元の参照"));
        EXPECT_EQ(nameOf(window->command2(2 * pane + 1)), q(U"変換先の参照"));
    }
    EXPECT_EQ(nameOf(window->text3()), q(U"説明"));

    window->command2(0)->click();
    FmPath* chooser = window->folderChooser();
    ASSERT_NE(chooser, nullptr);
    // Qt on Linux names a combo box by its current text (or a label's
    // relation) whatever its own name; the name is there for other systems.
    EXPECT_EQ(chooser->drive1()->accessibleName(), q(U"ﾄﾞﾗｲﾌﾞ"));
    EXPECT_EQ(nameOf(chooser->dir1()), q(U"ﾌｫﾙﾀﾞ一覧"));
    window->close();
}

TEST_F(FmMainTest, VersionMenuShowsTheVersionBoxModally) {
    auto window = start();
    QString shown;
    bool modal = false;
    // Has to be queued before the menu is triggered, because trigger() does not return while the
    // modal box is open. The timer then fires inside the box's own event loop, notes what is on
    // top and closes it with Escape.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = box->objectName();
            modal = box->isModal();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    window->menuVer()->trigger();
    // Still empty if no modal box was up when the timer fired, so a missing box fails here.
    EXPECT_EQ(shown, QStringLiteral("FmVer"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    window->close();
}

} // namespace
} // namespace oddsconv::test
