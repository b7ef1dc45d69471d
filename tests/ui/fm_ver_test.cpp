/*
 * Opens the box afresh for each way of closing it and checks that it is gone afterwards.
 */
#include "ui/fm_ver.hpp"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace oddsconv {
namespace {

TEST(FmVer, OkEscapeAndTheCloseBoxEachCloseTheBox) {
    enum class Way { Ok, Enter, Escape, CloseBox };
    for (const Way way : {Way::Ok, Way::Enter, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        FmVer box;
        box.show();
        ASSERT_TRUE(box.isVisible());
        switch (way) {
        case Way::Ok:
            QTest::mouseClick(box.command1(), Qt::LeftButton);
            break;
        case Way::Enter:
            // Sent to the box and not to its button, so the key must find the button by itself, as
            // when a person presses Enter.
            QTest::keyClick(&box, Qt::Key_Return);
            break;
        case Way::Escape:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        case Way::CloseBox:
            box.close();
            break;
        }
        EXPECT_FALSE(box.isVisible());
    }
}

} // namespace
} // namespace oddsconv
