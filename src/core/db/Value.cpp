/*
 * Converts one column value, held as a QVariant, into text, integer, double, date or timestamp.
 * Each conversion switches on the variant's type. NULL gives an empty string, 0 or dayZero(). Text
 * is parsed leniently, and dates become day counts from dayZero().
 */
#include "Value.h"

#include "TextCodec.h"

#include <cmath>

namespace db {

namespace {

// Text read from a numeric column of another database may use either separator.
bool parseDouble(const QString& text, double* out)
{
    QString t = text.trimmed();
    // "1234,5" becomes "1234.5"; text holding both separators, such as "1.234,5", fails to parse
    // and gives false.
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok)
        *out = d;
    return ok;
}

QDate parseDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const auto* format : {u"dd/MM/yyyy", u"dd.MM.yyyy", u"yyyy-MM-dd"}) {
        // The text is cut to the format's length, so a timestamp text in dd/MM/yyyy hh:mm:ss form
        // is read by its first 10 characters.
        const QDate d = QDate::fromString(t.left(QStringView(format).size()), QString::fromUtf16(format));
        if (d.isValid())
            return d;
    }
    return QDate();
}

QString formatDouble(double d)
{
    // Zero, NaN and infinity all print as "0", which also keeps a negative zero from printing as
    // "-0".
    if (d == 0 || !std::isfinite(d))
        return QStringLiteral("0");
    // The shortest text that reads back as the same double, in plain decimal notation.
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

} // namespace

QString Value::asString() const
{
    switch (v_.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::QString:
        return v_.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return formatDouble(v_.toDouble());
    case QMetaType::QDate:
        return v_.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v_.toDateTime();
        // A timestamp at exactly midnight prints as its date alone.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QTime:
        return v_.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool:
        return v_.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return TextCodec().decode(v_.toByteArray());
    default:
        // Integer types land here; a NULL of any other type still gives an empty string.
        return isNull() ? QString() : v_.toString();
    }
}

qint64 Value::asInt() const
{
    switch (v_.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Double:
    case QMetaType::Float:
        // qRound64 rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return qRound64(v_.toDouble());
    case QMetaType::QString: {
        const QString t = v_.toString().trimmed();
        bool ok = false;
        // Whole numbers are tried first so large values stay exact; "12,7" fails here, parses as
        // 12.7 and gives 13.
        const qint64 i = t.toLongLong(&ok);
        if (ok)
            return i;
        double d = 0;
        return parseDouble(t, &d) ? qRound64(d) : 0;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return 0;
    default:
        return isNull() ? 0 : v_.toLongLong();
    }
}

double Value::asDouble() const
{
    switch (v_.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::QString: {
        double d = 0;
        return parseDouble(v_.toString(), &d) ? d : 0;
    }
    case QMetaType::QDate:
        // The day after dayZero() gives 1, and dayZero() itself gives 0.
        return static_cast<double>(dayZero().daysTo(v_.toDate()));
    case QMetaType::QDateTime: {
        // The day count since day zero, the time as its fraction.
        const QDateTime dt = v_.toDateTime();
        // The time becomes its fraction of a day: 12:00 adds 0.5 and 06:00 adds 0.25.
        return static_cast<double>(dayZero().daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
    }
    case QMetaType::QTime:
        return v_.toTime().msecsSinceStartOfDay() / 86400000.0;
    default:
        return isNull() ? 0 : v_.toDouble();
    }
}

QDate Value::asDate() const
{
    switch (v_.typeId()) {
    case QMetaType::QDate: {
        const QDate d = v_.toDate();
        // An invalid date falls back to dayZero(), as NULL does.
        return d.isValid() ? d : dayZero();
    }
    case QMetaType::QDateTime: {
        const QDate d = v_.toDateTime().date();
        return d.isValid() ? d : dayZero();
    }
    case QMetaType::QString: {
        const QDate d = parseDate(v_.toString());
        return d.isValid() ? d : dayZero();
    }
    default:
        return dayZero();
    }
}

QDateTime Value::asDateTime() const
{
    switch (v_.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v_.toDateTime();
        return dt.isValid() ? dt : QDateTime(dayZero(), QTime(0, 0));
    }
    case QMetaType::QString: {
        const QString t = v_.toString().trimmed();
        for (const auto* format : {u"dd/MM/yyyy hh:mm:ss", u"yyyy-MM-dd hh:mm:ss", u"dd.MM.yyyy hh:mm:ss"}) {
            // The whole trimmed text must match one format. Otherwise the value falls back to
            // asDate() at midnight, which also reads date-only text.
            const QDateTime dt = QDateTime::fromString(t, QString::fromUtf16(format));
            if (dt.isValid())
                return dt;
        }
        return QDateTime(asDate(), QTime(0, 0));
    }
    default:
        return QDateTime(asDate(), QTime(0, 0));
    }
}

} // namespace db
