#pragma once

#include "core/db/Value.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace db {
class Transaction;
}

// The rows a report prints, held in memory so that groups can show their totals ahead.
// Columns are found by name without regard to case.
class ReportData {
public:
    ReportData() = default;
    explicit ReportData(QStringList columns);

    // Every row of the statement (its parameters bound, never spliced into the text).
    static ReportData fromQuery(db::Transaction& transaction, const QString& sql, const QVariantList& params = {});

    void append(const QVariantList& values);
    // A calculated column: its value for each row from the row's other values.
    void addColumn(const QString& name, const std::function<QVariant(const ReportData&, int row)>& compute);

    const QStringList& columns() const { return columns_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    int column(const QString& name) const;   // -1 when absent
    // A null value for a row or column that is not there.
    db::Value value(int row, const QString& column) const;

private:
    QStringList columns_;
    QHash<QString, int> index_;
    QList<QList<db::Value>> rows_;
};
