#pragma once

#include "Value.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db {

// Forward-only cursor. Columns are found by name without regard to case (the alias
// when the query gives one) or by position.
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

    Value value(int column) const;
    Value value(const QString& name) const;       // throws DbError (field not found) when absent
    Value operator[](const QString& name) const { return value(name); }

    // Column type as Firebird reports it (SQL_TEXT, SQL_VARYING, ... ) and scale.
    int columnType(int column) const;
    int columnScale(int column) const;
    int columnLength(int column) const;

    struct Impl;
    explicit ResultSet(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace db
