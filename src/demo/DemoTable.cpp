/*
 * Prepares one parameterized INSERT per table at construction, runs it for each row passed to
 * insert and counts the rows written; money turns a cent amount into signed decimal text.
 */
#include "DemoTable.h"

#include "core/db/DbError.h"
#include "core/db/Statement.h"
#include "core/db/Transaction.h"

DemoTable::DemoTable(db::Transaction& transaction, const QString& table, const QStringList& columns)
    : table_(table), columnCount_(static_cast<int>(columns.size()))
{
    // One "?" per column, so the statement's parameter count equals columnCount_, which insert
    // checks first.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    statement_ = transaction.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
}

DemoTable::~DemoTable() = default;

void DemoTable::insert(const QVariantList& values)
{
    if (values.size() != columnCount_)
        throw db::DbError(QStringLiteral("%1: %2 values for %3 columns").arg(table_).arg(values.size()).arg(columnCount_));
    statement_->execute(values);
    // Incremented only after execute returns, so a throwing row is not counted.
    ++rows_;
}

QString DemoTable::money(qint64 cents)
{
    // Sign and magnitude are split so the remainder stays positive: -1234 gives "-12.34", and 5
    // gives "0.05" through the two-digit zero padding.
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}
