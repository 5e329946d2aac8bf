/*
 * Converts between millimetres and the paint device's units using the device's vertical logical
 * DPI. It also measures fonts and text on that device, so bands can be laid out in millimetres.
 */
#include "ReportMetrics.h"

#include <QFontMetricsF>
#include <QPaintDevice>

// A device that reports no DPI falls back to 72, which keeps the division in toMm away from zero.
ReportMetrics::ReportMetrics(QPaintDevice& device)
    : device_(device), dpi_(device.logicalDpiY() > 0 ? device.logicalDpiY() : 72)
{
}

qreal ReportMetrics::pageWidth() const
{
    return toMm(device_.width());
}

qreal ReportMetrics::pageHeight() const
{
    return toMm(device_.height());
}

qreal ReportMetrics::lineHeight(const QFont& font) const
{
    return toMm(QFontMetricsF(font, &device_).height());
}

qreal ReportMetrics::textWidth(const QFont& font, const QString& text) const
{
    return toMm(QFontMetricsF(font, &device_).horizontalAdvance(text));
}

qreal ReportMetrics::wrappedHeight(const QFont& font, const QString& text, qreal widthMm) const
{
    // The box is 1e6 units tall so the wrapped text never runs out of room, and the bounding
    // height counts every line.
    const QRectF bounds = QFontMetricsF(font, &device_)
                              .boundingRect(QRectF(0, 0, toDevice(widthMm), 1e6), Qt::TextWordWrap, text);
    return toMm(bounds.height());
}

QFont ReportMetrics::font(qreal points, bool bold, bool italic)
{
    QFont f;
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont ReportMetrics::serif(qreal points, bool bold, bool italic)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}
