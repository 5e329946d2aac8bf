#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// The "day zero" of an empty date column (30/12/1899).
inline QDate dayZero() { return QDate(1899, 12, 30); }

// A NUMERIC/DECIMAL (or integer) value of the server from its unscaled integer and
// decimal scale, as a column of that type reads: qint64 at scale 0, else double.
QVariant scaledNumber(qint64 unscaled, int scale);

// One column value of a row, with conversions that accept what real databases hold
// for the same logical column: CHAR (blank padded) or VARCHAR, integer or text codes,
// NUMERIC or DOUBLE amounts, DATE or TIMESTAMP dates, NULL.
class Value {
public:
    Value() = default;
    explicit Value(QVariant v) : v_(std::move(v)) {}

    bool isNull() const { return v_.isNull(); }
    const QVariant& variant() const { return v_; }

    // NULL -> ""; CHAR keeps its padding; numbers in plain decimal form (1234.5, never an
    // exponent); dates dd/MM/yyyy, timestamps dd/MM/yyyy hh:mm:ss unless at midnight.
    QString asString() const;
    QString asTrimmed() const { return asString().trimmed(); }
    // NULL or non-numeric text -> 0; text is trimmed first; doubles are rounded.
    qint64 asInt() const;
    // NULL -> 0; text accepts "." or "," as decimal separator; dates give the day count
    // since dayZero().
    double asDouble() const;
    // NULL -> dayZero(); TIMESTAMP -> its date; text as dd/MM/yyyy, dd.MM.yyyy or
    // yyyy-MM-dd; anything else -> dayZero().
    QDate asDate() const;
    QDateTime asDateTime() const;   // as asDate(), at midnight, unless a time is held

    // Raw values by column type: CHAR/VARCHAR and text blobs -> QString; SMALLINT,
    // INTEGER, BIGINT -> qint64; NUMERIC/DECIMAL, FLOAT, DOUBLE -> double; DATE -> QDate;
    // TIME -> QTime; TIMESTAMP -> QDateTime (local); BOOLEAN -> bool; binary blob ->
    // QByteArray; NULL -> invalid QVariant.

private:
    QVariant v_;
};

} // namespace db
