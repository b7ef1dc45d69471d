// The Qt main window: built from its form, its events wired to the window
// logic, its keys, and what it draws (the client area, the notes' face).
#include "qt/main_window.hpp"

#include "frontend/main_window_form.hpp"
#include "frontend/notes_text.hpp"
#include "qt/qt_text.hpp"
#include "qt/twips.hpp"
#include "qt_fixture.hpp"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace oddsconv::test {
namespace {

using namespace Qt::StringLiterals;
using qt::MainWindow;
using qt::toQString;

QString q(TextView text) {
    return toQString(text);
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The text a widget of the form shows as its caption.
QString captionOf(QWidget* widget) {
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
        return frame->title();
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return field->text();
    return QString();
}

using MainWindowTest = QtWindowTest;

// Every control of the form with its caption, place in its parent, size and
// accessible name; the menu bar of the menu table; the client area of the
// form and the notes in their fixed Japanese face.
TEST_F(MainWindowTest, TheWindowIsBuiltFromItsForm) {
    writeSettings({}, 1);
    auto window = start();
    EXPECT_TRUE(window->isVisible());
    const WindowForm& form = mainWindowForm();
    for (const ControlForm& control : form.controls) {
        SCOPED_TRACE(static_cast<int>(control.role));
        QWidget* widget = window->control(control.role);
        if (control.kind != ControlKind::Pane) { // a pane moves when another is shown
            EXPECT_EQ(widget->geometry(), qt::twipsRect(control.rect));
        }
        EXPECT_EQ(widget->size(), qt::twipsRect(control.rect).size());
        EXPECT_EQ(captionOf(widget), q(control.caption));
        if (control.parent) {
            EXPECT_EQ(widget->parentWidget(), window->control(*control.parent));
        }
        if (!control.accessibleName.empty()) {
            EXPECT_EQ(accessibleName(widget), q(control.accessibleName));
        }
    }
    EXPECT_EQ(window->centralWidget()->size(), QSize(460, 150));

    const QList<QAction*> columns = window->menuBar()->actions();
    ASSERT_EQ(columns.size(), std::ssize(mainMenus()));
    for (std::size_t m = 0; m < mainMenus().size(); ++m) {
        const MenuColumn& column = mainMenus()[m];
        const QAction* bar = columns[static_cast<qsizetype>(m)];
        EXPECT_EQ(bar->text(), q(column.caption));
        const QList<QAction*> entries = bar->menu()->actions();
        ASSERT_EQ(entries.size(), std::ssize(column.entries));
        for (std::size_t e = 0; e < column.entries.size(); ++e) {
            const MenuEntry& entry = column.entries[e];
            const QAction* action = entries[static_cast<qsizetype>(e)];
            EXPECT_EQ(action->isSeparator(), entry.kind == MenuEntryKind::Separator);
            if (entry.role) {
                EXPECT_EQ(action, window->menuEntry(*entry.role));
                EXPECT_EQ(action->text(), q(entry.caption));
                EXPECT_EQ(action->isCheckable(), entry.kind == MenuEntryKind::Checkable);
                EXPECT_FALSE(action->isChecked()); // nothing checked at first
            }
        }
    }

    QPlainTextEdit* notes = window->notes();
    EXPECT_TRUE(notes->isReadOnly());
    // The notes face keeps its columns: a fixed-pitch Japanese face.
    const QFontInfo face(notes->font());
    EXPECT_TRUE(face.family() == QStringLiteral("IPAGothic") ||
                face.family() == QStringLiteral("Noto Sans Mono CJK JP"))
        << face.family().toStdString();
    EXPECT_EQ(face.pointSize(), 9);
    // The notes with LF between their lines, as the widget wants them.
    EXPECT_EQ(notes->toPlainText(), qt::toDisplayText(notesText(builtInVenues())));
    EXPECT_TRUE(notes->toPlainText().endsWith(
        q(U"【登録開催地】\n「名古屋」「浦和」「船橋」「大井」「川崎」「笠松」\n")));
    window->close();
}

// The menus, the buttons, the fields and the close reach the window logic,
// and what it shows reaches the window.
TEST_F(MainWindowTest, MenusButtonsFieldsAndTheCloseReachTheWindowLogic) {
    writeSettings({U"/a/spat", U"", U"", U""}, 3);
    auto window = start();
    EXPECT_EQ(window->windowTitle(), q(U"公営ｵｯｽﾞ変換ﾂｰﾙ"));
    window->menuEntry(MenuRole::ShowDnet)->trigger();
    EXPECT_EQ(window->windowTitle(), q(U"D-net ｵｯｽﾞ変換ﾂｰﾙ"));
    EXPECT_TRUE(window->control(ControlRole::DnetPane)->isVisible());
    EXPECT_FALSE(window->control(ControlRole::Spat4Pane)->isVisible());
    EXPECT_EQ(window->control(ControlRole::Spat4Pane)->x(), qt::twips(-20000));
    window->menuEntry(MenuRole::ShowNotes)->trigger();
    EXPECT_EQ(window->control(ControlRole::NotesPane)->x(), 2);
    window->menuEntry(MenuRole::ShowSpat4)->trigger();
    EXPECT_EQ(window->field(FolderField::SpatSource)->text(), u"/a/spat"_s);

    QTest::mouseClick(window->convertButton(Pane::Spat4), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"変換元ﾌｫﾙﾀﾞが存在しません。"});
    QTest::mouseClick(window->browseButton(1), Qt::LeftButton);
    ASSERT_NE(window->folderDialog(), nullptr);
    EXPECT_EQ(window->logic().pickerTarget(), 2);

    window->field(FolderField::DnetDest)->setText(u"/srv/velkora"_s);
    window->menuEntry(MenuRole::Quit)->trigger();
    EXPECT_FALSE(window->isVisible());
    settle();
    EXPECT_EQ(window->folderDialog(), nullptr); // the dialog goes with the window
    const LoadedSettings saved = loadSettings(paths().settingsPath);
    EXPECT_EQ(saved.convertMode, ConvertMode::Spat4);
    EXPECT_EQ(saved.folders.dnetConv, U"/srv/velkora");
}

TEST_F(MainWindowTest, FolderTextsWithUndecodableBytesSurviveLoadAndSave) {
    const Text odd = Text(U"/srv/") + char32_t(0xDC80) + U"x"; // byte 0x80: no character
    writeSettings({odd, U"", U"", U""}, 1);
    auto window = start();
    window->close();
    EXPECT_EQ(loadSettings(paths().settingsPath).folders.spatPath, odd);
}

// Typing as a user types: into whatever has the keyboard focus.
void type(const QString& keys) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClicks(focused, keys);
}

TEST_F(MainWindowTest, KeysReachOnlyTheShownPane) {
    writeSettings({U"/spat/source", U"", U"/dnet/source", U""}, 1);
    auto window = start();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* spat = window->field(FolderField::SpatSource);
    QLineEdit* dnet = window->field(FolderField::DnetSource);
    spat->setFocus();

    window->menuEntry(MenuRole::ShowDnet)->trigger();
    EXPECT_EQ(QApplication::focusWidget(), dnet);
    type(u"3"_s);
    EXPECT_EQ(spat->text(), u"/spat/source"_s);
    EXPECT_EQ(dnet->text(), u"/dnet/source3"_s);

    // Back to SPAT4: the field takes the keys without one replacing its text.
    window->menuEntry(MenuRole::ShowSpat4)->trigger();
    EXPECT_EQ(QApplication::focusWidget(), spat);
    EXPECT_FALSE(spat->hasSelectedText());
    type(u"4"_s);
    EXPECT_EQ(spat->text(), u"/spat/source4"_s);
    EXPECT_EQ(dnet->text(), u"/dnet/source3"_s);

    window->menuEntry(MenuRole::ShowNotes)->trigger();
    EXPECT_EQ(QApplication::focusWidget(), window->notes());
    // A key sent straight to a hidden pane's field is not taken either.
    QTest::keyClicks(spat, u"5"_s);
    QTest::keyClicks(dnet, u"5"_s);
    window->close();
    const LoadedSettings saved = loadSettings(paths().settingsPath);
    EXPECT_EQ(saved.folders.spatPath, U"/spat/source4");
    EXPECT_EQ(saved.folders.dnetPath, U"/dnet/source3");
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonPressesIt) {
    writeSettings({}, 2);
    auto window = start();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // Enter in a folder field does nothing of its own.
    QLineEdit* field = window->field(FolderField::DnetSource);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(boxes.shown.empty());

    QPushButton* convert = window->convertButton(Pane::Dnet);
    convert->setFocus();
    QTest::keyClick(convert, Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"変換元ﾌｫﾙﾀﾞが存在しません。"});
    QTest::keyClick(convert, Qt::Key_Enter);
    EXPECT_EQ(boxes.shown.size(), 2u);

    QPushButton* browse = window->browseButton(3);
    browse->setFocus();
    QTest::keyClick(browse, Qt::Key_Return);
    ASSERT_NE(window->folderDialog(), nullptr);
    EXPECT_EQ(window->logic().pickerTarget(), 4);
    window->close();
}

TEST_F(MainWindowTest, VersionMenuShowsTheVersionBoxModally) {
    auto window = start();
    QString shown;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shown = box->objectName();
            modal = box->isModal();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    window->menuEntry(MenuRole::Version)->trigger();
    EXPECT_EQ(shown, QStringLiteral("VersionBox"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    window->close();
}

} // namespace
} // namespace oddsconv::test
