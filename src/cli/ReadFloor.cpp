/*
 * Sets a floor for an export's run time by reading every table that an export's SQL trace touches.
 * namesInTrace collects the names that follow FROM or JOIN in the trace file. baseTables resolves
 * those names through the Firebird catalogue to base tables, using the read-only transaction that
 * run opens. run then counts each table's rows in that same transaction and reports the time per
 * table and the total, either as aligned text or as one JSON document. The transaction is
 * committed only after the total has been taken.
 */
#include "ReadFloor.h"

#include "core/config/Diretorios.h"
#include "core/db/ResultSet.h"
#include "core/db/Statement.h"
#include "core/db/Transaction.h"
#include "session/Tdm.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace ReadFloor {

namespace {

// Names that follow FROM or JOIN in the traced statements.
QSet<QString> namesInTrace(const QString& path)
{
    QFile f(path);
    QSet<QString> names;
    // An unreadable file gives an empty set, which run reports as "no statement" with status 64.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    // Captures the identifier after FROM or JOIN, in any case: "select * from tabempresa e join x"
    // yields TABEMPRESA and X. The names are uppercased so they match the catalogue's stored
    // names.
    static const QRegularExpression name(QStringLiteral("\\b(?:FROM|JOIN)\\s+([A-Za-z_][A-Za-z0-9_$]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine());
        for (const QRegularExpressionMatch& m : name.globalMatch(line))
            names.insert(m.captured(1).toUpper());
    }
    return names;
}

// The base tables among `names`, views and procedures replaced by what they read.
QStringList baseTables(db::Transaction& tr, QSet<QString> names)
{
    QSet<QString> tables;
    {
        // Base tables are the relations with no view BLR and no system flag. TRIM removes the
        // padding of the catalogue's fixed-width names.
        db::ResultSet rs = tr.query(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                                   "RDB$VIEW_BLR IS NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        while (rs.next())
            tables.insert(rs.value(0).asString());
    }
    QSet<QString> seen;
    QStringList result;
    // Prepared once and run for each name that is not a base table. It follows only dependencies
    // of types 0, 1 and 5.
    const auto dependencies = tr.prepare(QStringLiteral(
        "SELECT DISTINCT TRIM(RDB$DEPENDED_ON_NAME) FROM RDB$DEPENDENCIES WHERE RDB$DEPENDENT_NAME = ? "
        "AND RDB$DEPENDED_ON_TYPE IN (0, 1, 5)"));
    // Depth-first worklist. If view V reads T1 and T2, then V is expanded and T1 and T2 are kept.
    // A name that is neither a table nor has dependencies, such as an alias, drops out without
    // notice.
    QStringList pending(names.begin(), names.end());
    while (!pending.isEmpty()) {
        const QString n = pending.takeLast();
        // `seen` stops revisits, so shared dependencies are read once and dependency cycles still
        // end.
        if (seen.contains(n))
            continue;
        seen.insert(n);
        if (tables.contains(n)) {
            result << n;
            continue;
        }
        db::ResultSet rs = dependencies->query({n});
        while (rs.next())
            pending << rs.value(0).asString();
    }
    // Sorted so that the report order does not depend on set iteration order.
    result.sort();
    return result;
}

} // namespace

int run(const QStringList& args, const QString& iniDir)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("trace"), QStringLiteral("SQL trace of an export"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("JSON report")});
    QTextStream out(stdout);
    QTextStream err(stderr);
    // A parse error or a missing --trace is a usage error, status 64.
    if (!parser.parse(args) || !parser.isSet(QStringLiteral("trace"))) {
        err << "usage: sagres-export [--ini DIR] read-floor --trace FILE [--json]\n";
        return 64;
    }
    const QSet<QString> names = namesInTrace(parser.value(QStringLiteral("trace")));
    if (names.isEmpty()) {
        err << "sagres-export: no statement in " << parser.value(QStringLiteral("trace")) << "\n";
        return 64;
    }

    Tdm dm(currentVoraIni(IniLocation::forFolder(iniDir)), workstationSeparator());
    db::Transaction tr(dm.Conexao(), db::Transaction::Mode::ReadOnly);
    const QStringList tables = baseTables(tr, names);
    // Started after baseTables, so resolving the catalogue is not part of the floor.
    QElapsedTimer total;
    total.start();
    QJsonArray read;
    for (const QString& table : tables) {
        QElapsedTimer timer;
        timer.start();
        // Names come from the database's own catalogue, quoted as identifiers.
        db::ResultSet rs = tr.query(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
        // An empty result counts as 0 rows.
        const qint64 rows = rs.next() ? rs.value(0).asInt() : 0;
        read.append(QJsonObject{{QStringLiteral("table"), table},
                                {QStringLiteral("rows"), rows},
                                {QStringLiteral("ms"), timer.elapsed()}});
        // Text mode prints each table as it finishes: the name padded to 24 columns and the row
        // count right-aligned in 10.
        if (!parser.isSet(QStringLiteral("json")))
            out << table.leftJustified(24) << QString::number(rows).rightJustified(10) << "  " << timer.elapsed()
                << " ms\n";
    }
    // Taken before commit, so the commit's time is excluded.
    const qint64 ms = total.elapsed();
    tr.commit();
    if (parser.isSet(QStringLiteral("json")))
        out << QJsonDocument(QJsonObject{{QStringLiteral("ms"), ms}, {QStringLiteral("tables"), read}})
                   .toJson(QJsonDocument::Indented);
    else
        out << "floor: " << ms << " ms\n";
    return 0;
}

} // namespace ReadFloor
