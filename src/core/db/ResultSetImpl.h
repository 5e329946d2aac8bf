#pragma once

#include "ColumnLayout.h"
#include "ResultSet.h"

#include <firebird/Interface.h>

#include <QDateTime>
#include <QHash>
#include <QVariantList>

#include <memory>
#include <vector>

namespace db {

class PreparedStatement;

// The state behind a ResultSet: the open cursor, one row buffer reused for every fetch
// and the statement's column layout. Values are decoded from the buffer on demand.
struct ResultSet::Impl {
    Impl(std::shared_ptr<PreparedStatement> statement, std::shared_ptr<const ColumnLayout> layout);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool next();
    Value value(int column) const;
    // The current row's buffer, after checking that there is one and the column exists.
    const unsigned char* currentRow(int column) const;
    void close() noexcept;

    std::shared_ptr<PreparedStatement> statement;
    std::shared_ptr<const ColumnLayout> layout;
    Firebird::IResultSet* cursor = nullptr;
    std::vector<unsigned char> row;
    // A statement without a cursor (EXECUTE PROCEDURE) returns its outputs as one row.
    bool singleRowPending = false;
    bool onRow = false;
    // Local date-times cost a time-zone lookup each, and the timestamps of a result set
    // repeat (dates at midnight, mostly), so they are made once.
    mutable QHash<qint64, QDateTime> timestamps;

    // Present only while the SQL trace is on.
    struct Trace {
        QVariantList params;
        qint64 nanoseconds = 0;
        qint64 rows = 0;
    };
    std::unique_ptr<Trace> trace;

private:
    QDateTime timestamp(ISC_TIMESTAMP ts) const;
    QString readBlobText(const ColumnLayout::Column& c, const unsigned char* data) const;
    QByteArray readBlob(const unsigned char* data) const;
};

} // namespace db
