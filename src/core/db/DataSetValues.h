#pragma once

#include "FieldDef.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace db {

// What a DataSet holds in a field: the canonical value of any value offered for the
// field's type (see FieldDef), and the order of those values that indexes, key searches,
// locate and the field filter share.
namespace DataSetValues {

// Field types that hold, convert and compare alike.
enum class Kind { Text, Integer, Real, Date, DateTime, Boolean };
Kind kindOf(FieldType type);

// The canonical value of `value` for `field`: text cut to the field's size, an empty
// text in a non-text field NULL, Numeric values rounded to their decimals. NULL with
// ok false when it cannot be converted.
QVariant convert(const FieldDef& field, const QVariant& value, bool* ok = nullptr);

// Three-way comparison of two canonical values of one kind: NULL before any value, texts
// without their trailing blanks (CHAR columns arrive blank padded, the code tables do not).
int compare(const QVariant& a, const QVariant& b, Kind kind, Qt::CaseSensitivity cs);

// Readers of canonical values, which a sort calls for every row: they take the value
// in place instead of going through QVariant's conversions.
inline QStringView textOf(const QVariant& value, QString& scratch)
{
    if (value.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(value.constData());
    scratch = value.toString();
    return scratch;
}

inline QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

inline qint64 integerOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(v.constData());
    default:
        return v.toLongLong();
    }
}

inline double realOf(const QVariant& v)
{
    return v.typeId() == QMetaType::Double ? *static_cast<const double*>(v.constData()) : v.toDouble();
}

inline QDate dateOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? *static_cast<const QDate*>(v.constData()) : v.toDate();
}

} // namespace DataSetValues

} // namespace db
