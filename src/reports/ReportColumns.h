#pragma once

#include "ReportBand.h"

#include <QFont>
#include <QList>
#include <QStringList>

// A column of a tabular report: the row's field, its heading (one line or two) and how
// its value prints.
struct ReportColumn {
    enum class Kind {
        Text,    // trimmed text, left aligned
        Value,   // amount "#,0.00;-#,0.00", right aligned; summed in totals bands
        Date,    // dd/mm/yyyy, centred
        Code,    // integer padded with zeros to `digits`, centred
    };
    QString field;
    QStringList heading;
    qreal width = 20;   // mm
    Kind kind = Kind::Text;
    int digits = 0;
};

// The columns of a report side by side from the left margin, and the bands that print
// them: headings, a row of values, a row of totals under the amount columns.
class ReportColumns {
public:
    explicit ReportColumns(QList<ReportColumn> columns, QFont font = ReportMetrics::font(7.5),
                           QFont headingFont = ReportMetrics::font(7.5, true));

    const QList<ReportColumn>& columns() const { return columns_; }
    qreal left(const QString& field) const;   // mm; the right edge of the columns for an absent field
    qreal right() const;
    qreal rowHeight() const { return rowHeight_; }
    QString text(const ReportColumn& column, const db::Value& value) const;

    // Height and painting of the headings, for a page header that draws them below its own text.
    qreal headingHeight() const;
    void paintHeadings(const ReportPainter& p, qreal top) const;

    ReportBand detailBand() const;
    // A line of totals of the Value columns, `label` in the columns before the first of them.
    ReportBand totalsBand(const QString& label, bool bold = true) const;
    ReportBand totalsBand(std::function<QString(const ReportContext&)> label, bool bold = true) const;
    // A line with a text from the left margin (group headers).
    ReportBand labelBand(std::function<QString(const ReportContext&)> label, bool bold = true) const;
    // A group header that also shows its group's totals under the Value columns.
    ReportBand labelWithTotalsBand(std::function<QString(const ReportContext&)> label) const;

private:
    void paintTotals(const ReportPainter& p, const ReportContext& c, const QFont& font) const;

    QList<ReportColumn> columns_;
    QFont font_;
    QFont headingFont_;
    qreal rowHeight_;
};
