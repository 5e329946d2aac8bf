/*
 * Validates the options, creates the workspace folders under the chosen root, writes the two INI
 * files, then recreates the year's database and the PCASP reference database from embedded SQL
 * scripts and copies the embedded code tables into TABDEF. In the year's database the schema is
 * committed in one transaction before DemoMunicipality fills it in a second one. A read-only
 * transaction then counts the rows of each user table for the returned summary. Any failure throws
 * and leaves whatever was already written in place.
 */
#include "DemoWorkspace.h"

#include "DemoMunicipality.h"

#include "core/config/IniFile.h"
#include "core/db/Connection.h"
#include "core/db/ConnectionParams.h"
#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

std::runtime_error failure(const QString& message)
{
    return std::runtime_error(message.toStdString());
}

// A resource missing from the :/demo/ collection throws with its name instead of yielding empty
// data.
QByteArray resource(const QString& name)
{
    QFile file(QStringLiteral(":/demo/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("Recurso interno ausente: %1").arg(name));
    return file.readAll();
}

void makePath(const QString& path)
{
    if (!QDir().mkpath(path))
        throw failure(QStringLiteral("Não é possível criar o diretório: %1").arg(path));
}

// The owner creates the database; the schema grants the program's login what it needs.
db::ConnectionParams ownerParams(const QString& path, const QString& charset)
{
    db::ConnectionParams params;
    params.database = path;
    params.user = QStringLiteral("SYSDBA");
    params.charset = charset;
    return params;
}

void removeExisting(const QString& path)
{
    // An absent file passes; an existing one that cannot be deleted throws before any database is
    // created at that path.
    if (QFile::exists(path) && !QFile::remove(path))
        throw failure(QStringLiteral("Não é possível substituir o arquivo: %1").arg(path));
}

} // namespace

static void initDemoResources()
{
    // Registers the embedded demo resources, which must happen before any :/demo/ path is read; Qt
    // requires this macro outside any namespace.
    Q_INIT_RESOURCE(demo);
}

DemoSummary DemoWorkspace::create(const DemoOptions& options)
{
    initDemoResources();
    if (options.dir.trimmed().isEmpty())
        throw failure(QStringLiteral("Informe a pasta do ambiente de demonstração."));
    // Accepts years 2014 to 2099 inclusive.
    if (options.year < 2014 || options.year > 2099)
        throw failure(QStringLiteral("Exercício inválido para a demonstração: %1").arg(options.year));
    if (options.scale < 1)
        throw failure(QStringLiteral("A escala da demonstração deve ser 1 ou mais."));

    // The root is absolute, cleaned and ends in a slash, so folder names are appended directly:
    // "ws/../demo" under /tmp becomes "/tmp/demo/", and year 2016 gives "/tmp/demo/ARQ2016/" and
    // database "/tmp/demo/ARQ2016/VORA2016.FDB".
    const QString root = QDir::cleanPath(QFileInfo(options.dir).absoluteFilePath()) + QLatin1Char('/');
    const QString ano = QString::number(options.year);
    const QString yearDir = root + QStringLiteral("ARQ") + ano + QLatin1Char('/');
    const QString tabdefDir = root + QStringLiteral("TABDEF/");
    const QString outputDir = root + QStringLiteral("SAGRES/");
    makePath(yearDir);
    makePath(tabdefDir);
    makePath(outputDir);

    DemoSummary summary;
    summary.iniPath = root + QStringLiteral("VORA.INI");
    summary.databasePath = yearDir + QStringLiteral("VORA") + ano + QStringLiteral(".FDB");

    IniFile vora(summary.iniPath);
    vora.setValue(QStringLiteral("VORA"), QStringLiteral("Ano"), ano);
    vora.setValue(QStringLiteral("VORA"), QStringLiteral("Servidor"), QString());
    // Relative folders: a copy of the workspace reads and writes its own files.
    const QString sep = QDir::separator();
    vora.setValue(QStringLiteral("VORA"), QStringLiteral("Caminho_Base_Dados"), QStringLiteral(".") + sep);
    vora.setValue(QStringLiteral("VORA"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));
    if (!vora.save())
        throw failure(QStringLiteral("Não é possível gravar o arquivo: %1").arg(summary.iniPath));

    IniFile param(yearDir + QStringLiteral("TCEPBPARAM.INI"));
    // The path is relative to the year folder and leads to the SAGRES output folder created above.
    param.setValue(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO"), QStringLiteral("..") + sep + QStringLiteral("SAGRES") + sep);
    param.setValue(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE"), QString::number(201001));
    if (!param.save())
        throw failure(QStringLiteral("Não é possível gravar o arquivo: %1").arg(param.path()));

    // The year's database: schema, then the municipality in one transaction.
    removeExisting(summary.databasePath);
    {
        db::Connection connection;
        connection.create(ownerParams(summary.databasePath, QStringLiteral("NONE")), 8192, false);
        db::Transaction tr(connection);
        tr.executeScript(QString::fromUtf8(resource(QStringLiteral("vora_schema.sql"))));
        tr.commit();
        // The data goes in a second transaction after the schema commit; if build throws, the
        // exception leaves the block before this commit runs.
        db::Transaction data(connection);
        DemoMunicipality(data, options.year, options.scale, options.withErrors).build();
        data.commit();

        db::Transaction read(connection, db::Transaction::Mode::ReadOnly);
        QStringList tables;
        // Only user tables: the system flag is zero or null, and a null view BLR excludes views.
        // Names come back in order, so the summary is sorted by name.
        auto rs = read.query(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                                            "ORDER BY RDB$RELATION_NAME"));
        while (rs.next())
            tables << rs.value(0).asTrimmed();
        for (const QString& table : tables) {
            // The table name comes from the catalogue query above and is placed into the SQL text.
            auto count = read.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
            // COUNT(*) always returns exactly one row, so the result of next() is not checked.
            count.next();
            summary.tableRows.append({table, count.value(0).asInt()});
        }
        read.commit();
    }

    // The PCASP reference database and the audit court's code tables.
    const QString pcasp = tabdefDir + QStringLiteral("TCE_PCASP.FDB");
    removeExisting(pcasp);
    {
        db::Connection connection;
        // The PCASP database receives only its schema here; no rows are inserted into it.
        connection.create(ownerParams(pcasp, QStringLiteral("WIN1252")));
        db::Transaction tr(connection);
        tr.executeScript(QString::fromUtf8(resource(QStringLiteral("pcasp_schema.sql"))));
        tr.commit();
    }
    const QDir tables(QStringLiteral(":/demo/tabdef"));
    // Each file of the embedded tabdef folder, in name order, is written under the same name into
    // TABDEF.
    for (const QString& name : tables.entryList(QDir::Files, QDir::Name)) {
        QFile out(tabdefDir + name);
        // Truncate keeps a longer older file from leaving a tail; a failed open or write throws
        // naming the target file.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(resource(QStringLiteral("tabdef/") + name)) < 0)
            throw failure(QStringLiteral("Não é possível gravar o arquivo: %1").arg(out.fileName()));
    }
    return summary;
}
