/*
 * Writes trace lines to one file shared by all threads. start and stop swap the file and the on
 * flag under one mutex. record builds its line outside the lock and writes it only while a file is
 * open. Each line holds milliseconds, rows, the SQL on one line and the bound values.
 */
#include "SqlTrace.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

namespace db {

std::atomic<bool> SqlTrace::on_{false};

namespace {

// The mutex and file are function-local statics, built on first use.
QMutex& mutex()
{
    static QMutex m;
    return m;
}

std::unique_ptr<QFile>& sink()
{
    static std::unique_ptr<QFile> file;
    return file;
}

// Line breaks and tabs become spaces, so SQL and values cannot break the tab-separated, one-line
// record.
QString oneLine(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return text;
}

QString formatValue(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::QByteArray:
        return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    case QMetaType::QString: {
        QString text = v.toString();
        // Quotes inside a text are doubled, as in SQL literals: it's becomes 'it''s'.
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    default:
        return v.toString();
    }
}

} // namespace

bool SqlTrace::start(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QMutexLocker lock(&mutex());
    // The new file replaces the old one under the lock; the old QFile is closed as its pointer is
    // dropped.
    sink() = std::move(file);
    on_.store(true, std::memory_order_relaxed);
    return true;
}

void SqlTrace::stop()
{
    QMutexLocker lock(&mutex());
    on_.store(false, std::memory_order_relaxed);
    sink().reset();
}

QString SqlTrace::formatParams(const QVariantList& params)
{
    QStringList values;
    values.reserve(params.size());
    for (const QVariant& v : params)
        values << formatValue(v);
    return QLatin1Char('[') + oneLine(values.join(QStringLiteral(", "))) + QLatin1Char(']');
}

void SqlTrace::record(const QString& sql, const QVariantList& params, qint64 nanoseconds, qint64 rows)
{
    // Nanoseconds become milliseconds with three decimals: 1234567 ns gives 1.235.
    const QString line = QString::number(static_cast<double>(nanoseconds) / 1e6, 'f', 3) + QLatin1Char('\t')
        + QString::number(rows) + QLatin1Char('\t') + oneLine(sql).trimmed() + QLatin1Char('\t')
        + formatParams(params) + QLatin1Char('\n');
    QMutexLocker lock(&mutex());
    if (sink()) {
        sink()->write(line.toUtf8());
        // Flushed per line: a run that dies still leaves what it did.
        sink()->flush();
    }
}

} // namespace db
