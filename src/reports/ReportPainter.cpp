/*
 * Draws text, lines, fills and frames through a shared QPainter. Every coordinate is taken in
 * millimetres from an origin and converted to device units through ReportMetrics.
 */
#include "ReportPainter.h"

#include <QPainter>

ReportPainter::ReportPainter(QPainter& painter, const ReportMetrics& metrics, QPointF originMm)
    : painter_(painter), metrics_(metrics), origin_(originMm)
{
}

QPointF ReportPainter::toDevice(QPointF mm) const
{
    // The origin is added before converting: at 300 dpi, an origin of 10 mm plus a point at 5 mm
    // lands at 15 × 300 / 25.4 ≈ 177.2 device units.
    return {metrics_.toDevice(origin_.x() + mm.x()), metrics_.toDevice(origin_.y() + mm.y())};
}

QRectF ReportPainter::toDevice(const QRectF& mm) const
{
    // Only the corner is offset; width and height are sizes, so they are converted without the
    // origin.
    return {toDevice(mm.topLeft()), QSizeF(metrics_.toDevice(mm.width()), metrics_.toDevice(mm.height()))};
}

void ReportPainter::text(const QRectF& mm, const QString& text, const QFont& font, Qt::Alignment alignment) const
{
    painter_.setFont(font);
    painter_.drawText(toDevice(mm), static_cast<int>(alignment) | Qt::TextSingleLine, text);
}

void ReportPainter::wrappedText(const QRectF& mm, const QString& text, const QFont& font,
                                Qt::Alignment alignment) const
{
    painter_.setFont(font);
    painter_.drawText(toDevice(mm), static_cast<int>(alignment) | Qt::TextWordWrap, text);
}

void ReportPainter::line(QPointF fromMm, QPointF toMm, qreal widthMm) const
{
    // Saving and restoring keeps the pen set here from leaking into later drawing on the shared
    // painter.
    painter_.save();
    painter_.setPen(QPen(Qt::black, metrics_.toDevice(widthMm)));
    painter_.drawLine(toDevice(fromMm), toDevice(toMm));
    painter_.restore();
}

void ReportPainter::fill(const QRectF& mm, const QColor& color) const
{
    painter_.fillRect(toDevice(mm), color);
}

void ReportPainter::frame(const QRectF& mm, qreal widthMm) const
{
    painter_.save();
    painter_.setPen(QPen(Qt::black, metrics_.toDevice(widthMm)));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(toDevice(mm));
    painter_.restore();
}
