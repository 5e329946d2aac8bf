/*
 * Holds the paper size, orientation and millimetre margins of a report and turns them into a
 * QPageLayout. Presets cover A4 in both orientations and Letter in portrait.
 */
#pragma once

#include <QPageLayout>
#include <QString>

// Paper, orientation and margins of a report.
struct ReportPageFormat {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QMarginsF marginsMm{10, 10, 10, 10};

    static ReportPageFormat landscapeA4() { return {QPageSize::A4, QPageLayout::Landscape, {10, 10, 10, 10}}; }
    static ReportPageFormat portraitA4() { return {QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10}}; }
    // Margins run left, top, right, bottom: 15 mm at the sides and 12 mm at the top and bottom.
    static ReportPageFormat portraitLetter() { return {QPageSize::Letter, QPageLayout::Portrait, {15, 12, 15, 12}}; }

    QPageLayout layout() const
    {
        return QPageLayout(QPageSize(size), orientation, marginsMm, QPageLayout::Millimeter);
    }
};
