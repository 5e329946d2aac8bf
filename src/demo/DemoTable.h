#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace db {
class Statement;
class Transaction;
}

// One prepared INSERT of the demo builder, reused for every row of its table.
class DemoTable {
public:
    DemoTable(db::Transaction& transaction, const QString& table, const QStringList& columns);
    ~DemoTable();
    DemoTable(const DemoTable&) = delete;
    DemoTable& operator=(const DemoTable&) = delete;

    // Values in the order of the columns given at construction.
    void insert(const QVariantList& values);
    qint64 rows() const { return rows_; }
    const QString& name() const { return table_; }

    // An amount in cents as the exact decimal text the database converts to its NUMERIC
    // columns (a double could be off by a rounding step).
    static QString money(qint64 cents);

private:
    QString table_;
    int columnCount_;
    std::unique_ptr<db::Statement> statement_;
    qint64 rows_ = 0;
};
