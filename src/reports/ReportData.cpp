/*
 * Holds a report's rows in memory as lists of db::Value, one per column. A hash from each
 * upper-cased column name to its position makes lookups ignore case. Rows come from a query or
 * from append, and calculated columns are added once the rows are in.
 */
#include "ReportData.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"

ReportData::ReportData(QStringList columns) : columns_(std::move(columns))
{
    // A name that appears twice in the list keeps the position of its last occurrence.
    for (int i = 0; i < columns_.size(); ++i)
        index_.insert(columns_.at(i).toUpper(), i);
}

ReportData ReportData::fromQuery(db::Transaction& transaction, const QString& sql, const QVariantList& params)
{
    db::ResultSet rs = transaction.query(sql, params);
    ReportData data(rs.columnNames());
    const int count = rs.columnCount();
    while (rs.next()) {
        QList<db::Value> row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.append(rs.value(i));
        data.rows_.append(std::move(row));
    }
    return data;
}

void ReportData::append(const QVariantList& values)
{
    QList<db::Value> row;
    row.reserve(columns_.size());
    // Missing trailing values become null, and values past the column count are dropped.
    for (int i = 0; i < columns_.size(); ++i)
        row.append(db::Value(i < values.size() ? values.at(i) : QVariant()));
    rows_.append(std::move(row));
}

void ReportData::addColumn(const QString& name, const std::function<QVariant(const ReportData&, int row)>& compute)
{
    // Every value is computed before the column is added, so compute sees each row without the new
    // column.
    QList<db::Value> values;
    for (int r = 0; r < rowCount(); ++r)
        values.append(db::Value(compute(*this, r)));
    index_.insert(name.toUpper(), static_cast<int>(columns_.size()));
    columns_.append(name);
    for (int r = 0; r < rowCount(); ++r)
        rows_[r].append(values.at(r));
}

int ReportData::column(const QString& name) const
{
    return index_.value(name.toUpper(), -1);
}

db::Value ReportData::value(int row, const QString& column) const
{
    const int c = this->column(column);
    if (row < 0 || row >= rowCount() || c < 0)
        return {};
    return rows_.at(row).at(c);
}
