/*
 * Paints the program's icon in code instead of loading an image: one routine draws the picture at
 * a given pixel size, and programIcon gathers five such drawings in a single QIcon, so that Qt can
 * choose a fitting size.
 */
#include "qt/app_icon.hpp"

#include <QPainter>
#include <QPixmap>

namespace oddsconv::qt {

namespace {

// An odds board: a dark green panel with three rows of amber figures.
QPixmap drawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Places and sizes are in sixteenths of the icon. At size 32 a unit is 2 pixels, so the rows
    // start at 6, 14 and 22.
    const qreal unit = size / 16.0;
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), unit * 0.6));
    painter.setBrush(QColor(0x1b, 0x5e, 0x20));
    painter.drawRoundedRect(QRectF(unit * 0.5, unit * 0.5, unit * 15, unit * 15), unit * 2,
                            unit * 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xc1, 0x07));
    for (int row = 0; row < 3; ++row) {
        const qreal top = unit * (3 + row * 4);
        painter.drawRect(QRectF(unit * 3, top, unit * 3, unit * 2));
        painter.drawRect(QRectF(unit * 8, top, unit * 5, unit * 2));
    }
    return pixmap;
}

} // namespace

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace oddsconv::qt
