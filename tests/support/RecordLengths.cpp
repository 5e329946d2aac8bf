/*
 * Checks the record lengths of exported files and builds records that fit a layout.
 * recordLengthsMatch runs problemsOf on each file named in the map and merges the messages into
 * one sorted failure. recordFittingLayout fills each field of a file's layout with a neutral
 * value.
 */
#include "RecordLengths.h"

#include "export/RecordLayouts.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

// The problems of one file; at most a few records are named, then a count.
QStringList problemsOf(const QString& path, int length)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("missing or unreadable")};
    const QByteArray bytes = file.readAll();
    // An empty file has no records and passes.
    if (bytes.isEmpty())
        return {};
    if (!bytes.endsWith("\r\n"))
        return {QStringLiteral("does not end with CRLF")};

    QStringList problems;
    int wrong = 0;
    // Dropping the final CRLF and splitting on LF leaves every record but the last still ending in
    // its CR: "AB\r\nCD\r\n" gives "AB\r" and "CD".
    const QList<QByteArray> records = bytes.chopped(2).split('\n');
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QByteArray& line = records[i];
        const bool crlf = i == records.size() - 1 || line.endsWith('\r');
        const QByteArray record = i == records.size() - 1 ? line : line.chopped(crlf ? 1 : 0);
        QString problem;
        if (!crlf)
            problem = QStringLiteral("a bare LF");
        else if (record.contains('\r'))
            problem = QStringLiteral("a bare CR");
        else if (record.size() != length)
            problem = QStringLiteral("%1 characters").arg(record.size());
        if (problem.isEmpty())
            continue;
        // Only the first three bad records are named; past three, a closing line gives the total,
        // for example "5 records in all".
        if (++wrong <= 3)
            problems << QStringLiteral("record %1: %2").arg(i + 1).arg(problem);
    }
    if (wrong > 3)
        problems << QStringLiteral("%1 records in all").arg(wrong);
    return problems;
}

} // namespace

::testing::AssertionResult recordLengthsMatch(const QString& folder, const QHash<QString, int>& lengths)
{
    QStringList report;
    for (auto it = lengths.constBegin(); it != lengths.constEnd(); ++it) {
        const QStringList problems = problemsOf(QDir(folder).filePath(it.key()), it.value());
        for (const QString& p : problems)
            report << QStringLiteral("%1 (records of %2): %3").arg(it.key()).arg(it.value()).arg(p);
    }
    if (report.isEmpty())
        return ::testing::AssertionSuccess();
    // Sorting makes the message independent of the hash's iteration order.
    report.sort();
    return ::testing::AssertionFailure() << report.join(QLatin1Char('\n')).toStdString();
}

QString recordFittingLayout(const QString& fileName)
{
    const RecordLayout* layout = RecordLayouts::forFile(fileName);
    // A file name with no known layout gives an empty string.
    if (layout == nullptr)
        return {};
    QString record;
    for (const LayoutField& field : layout->fields()) {
        switch (field.kind) {
        case FieldKind::Digits: record += QString(field.width, QLatin1Char('0')); break;
        // A Money field of width 16 becomes thirteen zeros and ",00", which is sixteen characters.
        case FieldKind::Money: record += QString(field.width - 3, QLatin1Char('0')) + QStringLiteral(",00"); break;
        case FieldKind::Date: record += QStringLiteral("01012016"); break;
        case FieldKind::Text: record += QString(field.width, QLatin1Char(' ')); break;
        case FieldKind::Fixed: record += field.fixed; break;
        }
    }
    return record;
}
