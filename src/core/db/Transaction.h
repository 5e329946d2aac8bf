#pragma once

#include "ResultSet.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace db {

class Connection;
class Statement;

// Read committed, record version, wait. A transaction that is neither committed nor
// rolled back is rolled back when destroyed. No commit-retaining: after commit() or
// rollback() the next statement (or start()) begins a new transaction in the same mode.
// Statements and result sets may outlive the Transaction object; they then fail with
// DbError instead of touching freed memory.
class Transaction {
public:
    enum class Mode { ReadOnly, ReadWrite };

    explicit Transaction(Connection& connection, Mode mode = Mode::ReadWrite);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();      // no-op while active
    void commit();     // no-op when not active
    void rollback();   // no-op when not active
    bool isActive() const;
    Connection& connection() const;

    // Parameters are positional ("?"). A null QVariant (or an invalid date) is sent as
    // NULL; QString, int/qint64, double, QDate, QDateTime, QTime, bool and QByteArray are
    // accepted. Each value is sent with its own type (text in the connection's charset)
    // and the server converts it, so "CODE = ?" takes text or a number whether CODE is
    // CHAR, VARCHAR or INTEGER. bool goes to a BOOLEAN as such, elsewhere as 1/0. Text
    // to a BLOB column is written as a blob.
    int execute(const QString& sql, const QVariantList& params = {});   // rows affected
    ResultSet query(const QString& sql, const QVariantList& params = {}); // forward-only cursor
    std::unique_ptr<Statement> prepare(const QString& sql);

    // GEN_ID(name, step).
    qint64 generatorValue(const QString& generator, qint64 step = 1);

    // Runs an isql-style script: statements separated by ";", "SET TERM" honoured,
    // comments skipped. DDL statements are committed as they run (with whatever ran
    // before them in this transaction); DML stays in the transaction; "COMMIT" commits.
    // isql session settings (SET SQL DIALECT, SET NAMES, ...) are ignored. An error
    // names the statement that failed.
    void executeScript(const QString& script);

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace db
