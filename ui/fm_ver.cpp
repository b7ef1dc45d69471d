/*
 * Lays out a small fixed-size box with three centred texts in a sunken frame and an OK button,
 * then centres it on a screen. showVersionBox runs it modally and returns once it is closed.
 */
#include "ui/fm_ver.hpp"

#include "ui/twips.hpp"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace oddsconv {

using namespace Qt::StringLiterals;

namespace {

QLabel* centredLabel(QWidget* parent, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

} // namespace

FmVer::FmVer(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(u"FmVer"_s);
    setWindowTitle(u"ﾊﾞｰｼﾞｮﾝ"_s);
    // 2010 by 1605 twips become 134 by 107 pixels. The size must be set before the centring below,
    // which reads size().
    setFixedSize(twipsSize(2010, 1605));

    auto* picture1 = new QFrame(this);
    picture1->setObjectName(u"Picture1"_s);
    picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture1->setGeometry(twipsRect(90, 105, 1860, 960));

    // The labels are children of the frame, so their positions count from the frame's corner, not
    // the dialog's.
    lbProc_ =
        centredLabel(picture1, u"SPAT4"_s + u"・"_s + u"D-net"_s, twipsRect(15, 60, 1770, 210));
    lbUser_ = centredLabel(picture1, u"ｵｯｽﾞ変換ﾂｰﾙ"_s, twipsRect(30, 270, 1740, 240));
    lbVer_ = centredLabel(picture1, u"Ver 1.05"_s, twipsRect(30, 585, 1740, 255));

    // OK is also the button of the Esc key, which a dialog maps to reject.
    command1_ = new QPushButton(u"OK"_s, this);
    command1_->setObjectName(u"Command1"_s);
    command1_->setGeometry(twipsRect(270, 1155, 1500, 360));
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);

    // The parent's screen keeps the box on the monitor in use; without a parent the primary screen
    // serves. If there is no screen, the position is left to the system.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame(QPoint(), size());
        // On a 1920 by 1080 screen at the origin the centre is (959, 539), which puts the 134 by
        // 107 box at (893, 486).
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

void showVersionBox(QWidget* parent) {
    FmVer box(parent);
    box.exec();
}

} // namespace oddsconv
