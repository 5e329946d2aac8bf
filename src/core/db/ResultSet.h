#pragma once

#include "ColumnKind.h"
#include "Value.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {

class ColumnLayout;

// Forward-only cursor. Columns are found by name without regard to case (the alias
// when the query gives one) or by position. Rows are decoded on demand from one buffer
// reused for every fetch. Running the statement again ends the rows of the previous run;
// blob columns can be read only while the transaction is running.
class ResultSet {
public:
    ResultSet();
    ResultSet(ResultSet&&) noexcept;
    ResultSet& operator=(ResultSet&&) noexcept;
    ~ResultSet();

    bool next();                       // false at the end
    int columnCount() const;
    QStringList columnNames() const;
    int columnIndex(const QString& name) const;   // -1 when absent
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // Throw DbError when there is no current row (before next() or after the end).
    Value value(int column) const;
    Value value(const QString& name) const;       // throws DbError "Field 'X' not found" when absent
    Value operator[](const QString& name) const { return value(name); }
    // The same for names written as literals: no QString is built per value read.
    Value value(const char* name) const;
    Value operator[](const char* name) const { return value(name); }
    int columnIndex(QLatin1StringView name) const;
    // The statement's columns (names, types), shared with every cursor opened on it;
    // null before a statement ran.
    std::shared_ptr<const ColumnLayout> columnLayout() const;
    // Every column of the current row, by position.
    std::vector<Value> values() const;

    // What a column holds; Other for a column index out of range. An Integer column's
    // value is its unscaled integer times ten to the scale (-2 for NUMERIC(14,2)) and its
    // length the bytes of that integer (2, 4 or 8); a Text column's length is the bytes of
    // its longest value.
    ColumnKind columnKind(int column) const;
    int columnScale(int column) const;
    int columnLength(int column) const;
    unsigned columnCharset(int column) const;   // the server's character-set id

    // For readers that work on the server's own representation, without a Value per
    // column: whether the column is NULL, a Text column's bytes as sent (CHAR with its
    // padding; valid until the next fetch), an Integer column's unscaled integer. Throw
    // DbError when there is no current row or the column is of another kind.
    bool isNull(int column) const;
    QByteArrayView rawText(int column) const;
    qint64 rawInteger(int column) const;

    struct Impl;
    explicit ResultSet(std::unique_ptr<Impl> impl);

private:
    // The statement's rows; throws DbError when there are none.
    const Impl& opened() const;

    std::unique_ptr<Impl> impl_;
};

} // namespace db
