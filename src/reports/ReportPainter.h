#pragma once

#include "ReportMetrics.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

// Paints one strip of a report: coordinates in millimetres from the strip's top-left
// corner, fonts in points.
class ReportPainter {
public:
    ReportPainter(QPainter& painter, const ReportMetrics& metrics, QPointF originMm);

    QPainter& painter() const { return painter_; }
    const ReportMetrics& metrics() const { return metrics_; }
    qreal width() const { return metrics_.pageWidth(); }   // mm

    void text(const QRectF& mm, const QString& text, const QFont& font,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) const;
    // Text wrapped at word boundaries inside the rectangle.
    void wrappedText(const QRectF& mm, const QString& text, const QFont& font,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) const;
    void line(QPointF fromMm, QPointF toMm, qreal widthMm = 0.2) const;
    void hline(qreal yMm, qreal widthMm = 0.2) const { line({0, yMm}, {width(), yMm}, widthMm); }
    void fill(const QRectF& mm, const QColor& color) const;
    void frame(const QRectF& mm, qreal widthMm = 0.2) const;

    // The same painter with its origin moved by `mm`.
    ReportPainter shifted(QPointF mm) const { return {painter_, metrics_, origin_ + mm}; }

    QRectF toDevice(const QRectF& mm) const;
    QPointF toDevice(QPointF mm) const;

private:
    QPainter& painter_;
    const ReportMetrics& metrics_;
    QPointF origin_;
};
