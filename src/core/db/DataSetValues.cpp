/*
 * Converts, compares and classifies the values a DataSet holds, according to each field's
 * FieldType. kindOf folds the field types into six kinds, and compare orders two values of one
 * kind with NULL first. convert turns an incoming value (text, a number, a date) into its field's
 * canonical type, or returns NULL with *ok false when it cannot. The helpers in the anonymous
 * namespace do the number and date parsing that convert needs for text input.
 */
#include "DataSetValues.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace db::DataSetValues {

namespace {

// Needs only operator<; two values are equal when neither is less than the other.
template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Number type ids that convert accepts from non-text values; QString and QByteArray are handled as
// text before this is asked.
bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool parseReal(const QString& text, double& out)
{
    bool ok = false;
    out = text.toDouble(&ok);
    // Falls back to a decimal comma only when the text has exactly one comma and no point, so
    // "12,5" gives 12.5, while "1,234.5" fails rather than guessing at a thousands separator.
    if (!ok && text.count(u',') == 1 && !text.contains(u'.'))
        out = QString(text).replace(u',', u'.').toDouble(&ok);
    return ok;
}

QDate parseDate(const QString& text)
{
    // The formats are tried in this order on the first ten characters only, so anything after a
    // ten-character date is ignored; "dd/MM/yyyy" reads the day first.
    for (const auto* format : {"yyyy-MM-dd", "dd/MM/yyyy", "yyyyMMdd", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(text.left(10), QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

Kind kindOf(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return Kind::Text;
    case FieldType::Integer:
    case FieldType::LargeInt:
        return Kind::Integer;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Numeric:
        return Kind::Real;
    case FieldType::Date:
        return Kind::Date;
    case FieldType::DateTime:
        return Kind::DateTime;
    case FieldType::Boolean:
        return Kind::Boolean;
    }
    return Kind::Text;
}

int compare(const QVariant& a, const QVariant& b, Kind kind, Qt::CaseSensitivity cs)
{
    const bool aNull = !a.isValid();
    const bool bNull = !b.isValid();
    // Two NULLs compare equal, and a NULL against a value gives -1 or 1 whatever the kind.
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    switch (kind) {
    case Kind::Text: {
        QString sa, sb;
        // Trailing blanks are stripped first, so "AB  " equals "AB"; the QString result is clamped
        // to -1, 0 or 1.
        const int c = withoutTrailingBlanks(textOf(a, sa)).compare(withoutTrailingBlanks(textOf(b, sb)), cs);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case Kind::Integer:
        return threeWay(integerOf(a), integerOf(b));
    case Kind::Real:
        return threeWay(realOf(a), realOf(b));
    case Kind::Date:
        return threeWay(dateOf(a), dateOf(b));
    case Kind::DateTime:
        return threeWay(a.toDateTime(), b.toDateTime());
    case Kind::Boolean:
        return threeWay(a.toBool(), b.toBool());
    }
    return 0;
}

QVariant convert(const FieldDef& field, const QVariant& value, bool* ok)
{
    if (ok)
        *ok = true;
    // An invalid variant and a typed null both become NULL, and both count as success.
    if (!value.isValid() || value.isNull())
        return {};
    const int typeId = value.typeId();
    const Kind kind = kindOf(field.type);

    if (kind == Kind::Text) {
        // A QDate put into a text field is written day first as dd/MM/yyyy, a form parseDate also
        // reads back.
        QString s = typeId == QMetaType::QDate ? value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                               : value.toString();
        // Only String fields with a positive size are cut, and Memo text keeps its length: with
        // size 3, "ABCD" becomes "ABC".
        if (field.type == FieldType::String && field.size > 0 && s.size() > field.size)
            s.truncate(field.size);
        return s;
    }

    QString text;
    // Text input is trimmed, and empty text becomes NULL with success, so clearing a number or
    // date in an editor stores NULL.
    if (typeId == QMetaType::QString || typeId == QMetaType::QByteArray) {
        text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
    }
    bool good = false;
    QVariant result;
    switch (kind) {
    case Kind::Integer: {
        qint64 n = 0;
        if (!text.isEmpty()) {
            n = text.toLongLong(&good);
        } else if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
            const double d = value.toDouble();
            // The bound keeps llround within the qint64 range. Halves round away from zero: 2.5
            // gives 3 and -2.5 gives -3.
            good = std::isfinite(d) && std::abs(d) < 9.2e18;
            n = good ? std::llround(d) : 0;
        } else if (isNumberType(typeId) || typeId == QMetaType::Bool) {
            n = value.toLongLong(&good);
        }
        // Integer fields must fit an int, so 3000000000 fails there, while a LargeInt field keeps
        // it as a qlonglong.
        if (good && field.type == FieldType::Integer) {
            good = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
            result = int(n);
        } else {
            result = qlonglong(n);
        }
        break;
    }
    case Kind::Real: {
        double d = 0;
        if (!text.isEmpty())
            good = parseReal(text, d);
        else if (isNumberType(typeId) || typeId == QMetaType::Bool)
            d = value.toDouble(&good);
        // NaN and infinities are refused whatever their source.
        good = good && std::isfinite(d);
        if (good && field.type == FieldType::Numeric) {
            // With decimals 2, 12.3456 scales to 1234.56, rounds to 1235 and comes back as 12.35.
            const double scale = std::pow(10.0, field.decimals);
            d = std::round(d * scale) / scale;
        }
        result = d;
        break;
    }
    case Kind::Date: {
        QDate d;
        if (!text.isEmpty())
            d = parseDate(text);
        else if (typeId == QMetaType::QDate)
            d = value.toDate();
        else if (typeId == QMetaType::QDateTime)
            d = value.toDateTime().date();
        // Any other source type, such as a number, leaves d invalid, so the conversion fails.
        good = d.isValid();
        result = d;
        break;
    }
    case Kind::DateTime: {
        QDateTime dt;
        if (!text.isEmpty()) {
            // ISO form with optional milliseconds is tried first; failing that, any date format
            // parseDate knows gives the start of that day.
            dt = QDateTime::fromString(text, Qt::ISODateWithMs);
            if (!dt.isValid()) {
                const QDate d = parseDate(text);
                if (d.isValid())
                    dt = d.startOfDay();
            }
        } else if (typeId == QMetaType::QDateTime) {
            dt = value.toDateTime();
        } else if (typeId == QMetaType::QDate) {
            dt = value.toDate().startOfDay();
        }
        good = dt.isValid();
        result = dt;
        break;
    }
    case Kind::Boolean: {
        if (!text.isEmpty()) {
            // The words are matched without regard to case, so "t", "True" and "1" give true,
            // while "yes" fails.
            const QString t = text.toUpper();
            good = true;
            if (t == u"TRUE" || t == u"T" || t == u"1")
                result = true;
            else if (t == u"FALSE" || t == u"F" || t == u"0")
                result = false;
            else
                good = false;
        } else if (typeId == QMetaType::Bool || isNumberType(typeId)) {
            good = true;
            // Any nonzero number gives true.
            result = value.toBool();
        }
        break;
    }
    case Kind::Text:
        // Not reached: text fields returned earlier.
        break;
    }
    if (ok)
        *ok = good;
    // A failure always returns NULL, whatever partial result was built, so callers tell a refused
    // value from a NULL one only through *ok.
    return good ? result : QVariant();
}

} // namespace db::DataSetValues
