#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// The "day zero" of an empty date column (30/12/1899).
inline QDate dayZero() { return QDate(1899, 12, 30); }

// One column value of a row, with conversions that accept what real databases hold
// for the same logical column: CHAR (blank padded) or VARCHAR, integer or text codes,
// NUMERIC or DOUBLE amounts, DATE or TIMESTAMP dates, NULL.
class Value {
public:
    Value() = default;
    explicit Value(QVariant v) : v_(std::move(v)) {}

    bool isNull() const { return v_.isNull(); }
    const QVariant& variant() const { return v_; }

    QString asString() const;   // NULL -> ""; CHAR keeps its padding; numbers in plain form; dates dd/MM/yyyy
    QString asTrimmed() const { return asString().trimmed(); }
    qint64 asInt() const;       // NULL or non-numeric text -> 0; text is trimmed first
    double asDouble() const;    // NULL -> 0; text accepts "." or "," as decimal separator
    QDate asDate() const;       // NULL -> dayZero(); TIMESTAMP -> its date
    QDateTime asDateTime() const;

private:
    QVariant v_;
};

} // namespace db
