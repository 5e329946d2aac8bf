/*
 * Turns columns laid side by side into report bands: the headings, one detail line per row, totals
 * lines and label lines. Each cell starts at the sum of the widths of the columns before it,
 * padded by kPad on both sides, and is aligned and formatted by its column's kind. The bands copy
 * this ReportColumns or the values they need into their paint functions, so they keep working
 * after the object they came from is destroyed.
 */
#include "ReportColumns.h"

#include "ReportFormat.h"

namespace {

// Value cells align right, Date and Code cells centre, Text cells left; all centre vertically.
Qt::Alignment alignmentOf(ReportColumn::Kind kind)
{
    switch (kind) {
    case ReportColumn::Kind::Value: return Qt::AlignRight | Qt::AlignVCenter;
    case ReportColumn::Kind::Date:
    case ReportColumn::Kind::Code: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ReportColumn::Kind::Text: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

const qreal kPad = 0.8;   // mm between a cell's text and its neighbours

} // namespace

ReportColumns::ReportColumns(QList<ReportColumn> columns, QFont font, QFont headingFont)
    : columns_(std::move(columns)), font_(std::move(font)), headingFont_(std::move(headingFont)),
      rowHeight_(font_.pointSizeF() * 0.3528 * 1.45)
{
}

qreal ReportColumns::left(const QString& field) const
{
    qreal x = 0;
    for (const ReportColumn& c : columns_) {
        // Field names match case-insensitively; an unknown field gives the right edge of the last
        // column.
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return x;
        x += c.width;
    }
    return x;
}

qreal ReportColumns::right() const
{
    qreal x = 0;
    for (const ReportColumn& c : columns_)
        x += c.width;
    return x;
}

QString ReportColumns::text(const ReportColumn& column, const db::Value& value) const
{
    switch (column.kind) {
    case ReportColumn::Kind::Value: return ReportFormat::valor(value.asDouble());
    // A null date or code prints as an empty cell.
    case ReportColumn::Kind::Date: return value.isNull() ? QString() : ReportFormat::data(value.asDate());
    case ReportColumn::Kind::Code:
        return value.isNull() ? QString() : ReportFormat::codigo(value.asInt(), column.digits);
    case ReportColumn::Kind::Text: break;
    }
    return value.asTrimmed();
}

qreal ReportColumns::headingHeight() const
{
    // At least one line, else as many as the column with the most heading lines: two lines at 8 pt
    // give 2 × 8 × 0.3528 × 1.35 + 1.5 ≈ 9.12 mm.
    qsizetype lines = 1;
    for (const ReportColumn& c : columns_)
        lines = std::max(lines, c.heading.size());
    return lines * headingFont_.pointSizeF() * 0.3528 * 1.35 + 1.5;
}

void ReportColumns::paintHeadings(const ReportPainter& p, qreal top) const
{
    const qreal height = headingHeight();
    // Rules above and below the headings across the full width.
    p.hline(top, 0.3);
    p.hline(top + height, 0.3);
    qreal x = 0;
    for (const ReportColumn& c : columns_) {
        const Qt::Alignment horizontal = alignmentOf(c.kind) & Qt::AlignHorizontal_Mask;
        p.wrappedText(QRectF(x + kPad, top + 0.5, c.width - 2 * kPad, height - 1), c.heading.join(QLatin1Char('\n')),
                      headingFont_, horizontal | Qt::AlignVCenter);
        x += c.width;
    }
}

ReportBand ReportColumns::detailBand() const
{
    // The band holds its own copy of the columns.
    return {rowHeight_, [self = *this](const ReportPainter& p, const ReportContext& c) {
                qreal x = 0;
                for (const ReportColumn& column : self.columns_) {
                    p.text(QRectF(x + kPad, 0, column.width - 2 * kPad, self.rowHeight_),
                           self.text(column, c.value(column.field)), self.font_, alignmentOf(column.kind));
                    x += column.width;
                }
            }};
}

void ReportColumns::paintTotals(const ReportPainter& p, const ReportContext& c, const QFont& font) const
{
    qreal x = 0;
    for (const ReportColumn& column : columns_) {
        // Only Value columns get a total; a field missing from the totals prints 0, since
        // ReportTotals::sum returns the hash's default.
        if (column.kind == ReportColumn::Kind::Value)
            p.text(QRectF(x + kPad, 0, column.width - 2 * kPad, rowHeight_), ReportFormat::valor(c.total(column.field)),
                   font, alignmentOf(column.kind));
        x += column.width;
    }
}

ReportBand ReportColumns::totalsBand(const QString& label, bool bold) const
{
    return totalsBand([label](const ReportContext&) { return label; }, bold);
}

ReportBand ReportColumns::totalsBand(std::function<QString(const ReportContext&)> label, bool bold) const
{
    QFont font = font_;
    font.setBold(bold);
    // The label fills the leading columns up to the first Value column: Date 20 mm and Text 60 mm
    // before it give 80 mm. With no Value column it spans every column.
    qreal labelWidth = 0;
    for (const ReportColumn& column : columns_) {
        if (column.kind == ReportColumn::Kind::Value)
            break;
        labelWidth += column.width;
    }
    // The extra 1 mm holds the rule at 0.3 mm and the text shifted down by 0.5 mm.
    return {rowHeight_ + 1, [*this, label, font, labelWidth](const ReportPainter& p, const ReportContext& c) {
                p.line({0, 0.3}, {right(), 0.3}, 0.15);
                p.text(QRectF(kPad, 0.5, labelWidth - 2 * kPad, rowHeight_), label(c), font,
                       Qt::AlignRight | Qt::AlignVCenter);
                paintTotals(p.shifted({0, 0.5}), c, font);
            }};
}

ReportBand ReportColumns::labelBand(std::function<QString(const ReportContext&)> label, bool bold) const
{
    QFont font = font_;
    font.setBold(bold);
    // Only the full width and the row height are captured, not the columns.
    return {rowHeight_ + 1, [label, font, width = right(), height = rowHeight_](const ReportPainter& p, const ReportContext& c) {
                p.text(QRectF(kPad, 0.5, width - 2 * kPad, height), label(c), font);
            }};
}

ReportBand ReportColumns::labelWithTotalsBand(std::function<QString(const ReportContext&)> label) const
{
    QFont font = font_;
    font.setBold(true);
    return {rowHeight_ + 1, [*this, label, font](const ReportPainter& p, const ReportContext& c) {
                // A grey fill behind the label and totals, across every column.
                p.fill(QRectF(0, 0.2, right(), rowHeight_ + 0.6), QColor(235, 235, 235));
                p.text(QRectF(kPad, 0.5, right() - 2 * kPad, rowHeight_), label(c), font);
                paintTotals(p.shifted({0, 0.5}), c, font);
            }};
}
