// The Qt version box: built from its form; OK, Enter, Esc and the close box
// close it.
#include "qt/version_box.hpp"

#include "frontend/version_box_form.hpp"
#include "qt/qt_text.hpp"
#include "qt/twips.hpp"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

using qt::VersionBox;

TEST(VersionBox, TheBoxIsBuiltFromItsForm) {
    VersionBox box;
    // The expected values come from the form itself, so a changed layout needs no change here.
    const WindowForm& form = versionBoxForm();
    EXPECT_EQ(box.windowTitle(), qt::toQString(U"ﾊﾞｰｼﾞｮﾝ"));
    EXPECT_EQ(box.size(), qt::twipsSize(form.clientWidth, form.clientHeight));
    for (const ControlForm& control : form.controls) {
        QWidget* widget = box.control(control.role);
        // geometry() is relative to the parent, so a label's rectangle in the form counts from the
        // frame that holds it.
        EXPECT_EQ(widget->geometry(), qt::twipsRect(control.rect));
        if (control.kind == ControlKind::Label) {
            const auto* label = static_cast<QLabel*>(widget);
            EXPECT_EQ(label->text(), qt::toQString(control.caption));
            EXPECT_EQ(label->parentWidget(), box.control(ControlRole::VersionFrame));
            // The alignment also carries vertical flags; the mask leaves just the horizontal one
            // to compare.
            EXPECT_EQ(label->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        }
    }
}

TEST(VersionBox, OkEnterEscapeAndTheCloseBoxEachCloseTheBox) {
    enum class Way { Ok, Enter, Escape, CloseBox };
    for (const Way way : {Way::Ok, Way::Enter, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        VersionBox box;
        box.show();
        // Without this, a box that never appeared would pass the check at the end.
        ASSERT_TRUE(box.isVisible());
        switch (way) {
        case Way::Ok:
            QTest::mouseClick(box.control(ControlRole::VersionOk), Qt::LeftButton);
            break;
        case Way::Enter:
            // The key goes to the box, not to its button, so the box has to act on it.
            QTest::keyClick(&box, Qt::Key_Return);
            break;
        case Way::Escape:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        case Way::CloseBox:
            box.close();
            break;
        }
        // The box is a local variable read after closing, so closing must hide it and not delete
        // it.
        EXPECT_FALSE(box.isVisible());
    }
}

} // namespace
} // namespace oddsconv
