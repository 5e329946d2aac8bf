/*
 * Draws the window icon with QPainter at six pixel sizes and gathers them into one QIcon; draw()
 * lays out every shape on a 32-by-32 unit grid and scales that grid to the size asked for, so all
 * sizes share one drawing.
 */
#include "AppIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap draw(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The coordinates below are in 32-unit space: at size 16 the factor is 0.5, so the sheet's
    // corner (27, 30) lands at pixel (13.5, 15).
    p.scale(size / 32.0, size / 32.0);

    // The sheet with its folded corner.
    p.setPen(QPen(QColor(40, 60, 90), 1.5));
    p.setBrush(Qt::white);
    const QPointF sheet[] = {{5, 2}, {21, 2}, {27, 8}, {27, 30}, {5, 30}};
    p.drawPolygon(sheet, 5);
    p.drawLine(QPointF(21, 2), QPointF(21, 8));
    p.drawLine(QPointF(21, 8), QPointF(27, 8));

    // The records.
    p.setPen(QPen(QColor(120, 140, 170), 1.5));
    for (qreal y : {19.0, 22.5, 26.0})
        p.drawLine(QPointF(9, y), QPointF(23, y));

    // The mark.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 60, 90));
    p.drawRoundedRect(QRectF(7, 5, 11, 11), 2, 2);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(7, 5, 11, 11), Qt::AlignCenter, QStringLiteral("S"));
    return pixmap;
}

} // namespace

QIcon AppIcon::icon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(draw(size));
    return icon;
}
