#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

// Millimetres on the device a report is painted on (a PDF writer, a printer, a preview):
// bands are written in millimetres and points, whatever the device's resolution.
class ReportMetrics {
public:
    explicit ReportMetrics(QPaintDevice& device);

    QPaintDevice& device() const { return device_; }
    qreal toDevice(qreal mm) const { return mm * dpi_ / 25.4; }
    qreal toMm(qreal deviceUnits) const { return deviceUnits * 25.4 / dpi_; }

    qreal pageWidth() const;    // printable width, mm
    qreal pageHeight() const;   // printable height, mm
    qreal lineHeight(const QFont& font) const;                       // mm
    qreal textWidth(const QFont& font, const QString& text) const;   // mm
    // Height of the text wrapped at word boundaries in `widthMm` (ReportPainter::wrappedText).
    qreal wrappedHeight(const QFont& font, const QString& text, qreal widthMm) const;

    // The reports' fonts: sans-serif texts, serif headings.
    static QFont font(qreal points, bool bold = false, bool italic = false);
    static QFont serif(qreal points, bool bold = false, bool italic = false);

private:
    QPaintDevice& device_;
    qreal dpi_;
};
