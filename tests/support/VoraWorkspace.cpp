/*
 * Builds a local installation for tests: a TestDatabase is made from vora_schema.sql and
 * optionally filled with `rows`, then moved to <folder>/ARQ2016/VORA2016.FDB, and ini() and
 * params() point there with the program's login. execute and scalar each open their own connection
 * and commit their own transaction, so nothing stays open between calls.
 */
#include "VoraWorkspace.h"

#include "core/db/Connection.h"
#include "core/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

VoraWorkspace::VoraWorkspace(const QString& rows)
    : db_({TestDatabase::fixturePath(QStringLiteral("vora_schema.sql"))})
{
    // Rows go in before the move, while db_.path() still names the file that executeScript opens
    // as the owner.
    if (!rows.isEmpty())
        db_.executeScript(rows);
    QDir().mkpath(yearFolder());
    databasePath_ = yearFolder() + QStringLiteral("VORA2016.FDB");
    // db_ still names the old path after this, which is why params() replaces database with
    // databasePath_.
    if (!QFile::rename(db_.path(), databasePath_))
        throw std::runtime_error("cannot move the test database into the year folder");
}

VoraIni VoraWorkspace::ini() const
{
    VoraIni ini;
    ini.ano = QStringLiteral("2016");
    ini.caminhoBaseDados = folder();
    ini.soServidor = QStringLiteral("WINDOWS");
    ini.terminalServices = QStringLiteral("N");
    ini.usuarioBanco = QString::fromLatin1(TestDatabase::kUser);
    ini.senhaBanco = QString::fromLatin1(TestDatabase::kPassword);
    return ini;
}

db::ConnectionParams VoraWorkspace::params() const
{
    db::ConnectionParams p = db_.params();
    p.database = databasePath_;
    return p;
}

void VoraWorkspace::execute(const QString& sql, const QVariantList& params) const
{
    db::Connection connection;
    connection.open(this->params());
    db::Transaction tr(connection);
    tr.execute(sql, params);
    tr.commit();
}

db::Value VoraWorkspace::scalar(const QString& sql, const QVariantList& params) const
{
    db::Connection connection;
    connection.open(this->params());
    db::Transaction tr(connection, db::Transaction::Mode::ReadOnly);
    db::Value value;
    {
        db::ResultSet rs = tr.query(sql, params);
        if (rs.next())
            value = rs.value(0);
    }
    tr.commit();
    return value;
}
