#include "TestDatabase.h"

#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "core/text/Windows1252.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <utility>

namespace {

QString readScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? Windows1252::decode(bytes) : text;
}

QString quoted(const QString& identifier)
{
    QString name = identifier.trimmed();
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

TestDatabase::TestDatabase(const QStringList& scriptPaths, const QString& charset)
    : path_(dir_.filePath(QStringLiteral("test.fdb"))), charset_(charset)
{
    if (!dir_.isValid())
        throw db::DbError(QStringLiteral("Cannot create a temporary folder"));
    QStringList scripts;
    for (const QString& path : scriptPaths)
        scripts << readScript(path);
    const QString source = templateFor(scripts);
    if (!QFile::copy(source, path_))
        throw db::DbError(QStringLiteral("Cannot copy %1 to %2").arg(source, path_));
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
}

QString TestDatabase::templateFor(const QStringList& scripts)
{
    // Building a schema costs far more than copying the file it gives, and CTest runs
    // every test in a process of its own, so templates are kept in the temporary folder
    // under a hash of what they are built from (scripts, charset, how they are built).
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const unsigned clientVersion = Firebird::fb_get_master_interface()->getUtilInterface()->getClientVersion();
    hash.addData(QStringLiteral("TestDatabase template 1|%1|%2").arg(clientVersion).arg(charset_).toUtf8());
    for (const QString& script : scripts) {
        hash.addData(QByteArrayView("|"));
        hash.addData(script.toUtf8());
    }
    const QDir folder(QDir::temp().filePath(QStringLiteral("sagres-test-databases")));
    const QString templatePath = folder.filePath(QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".fdb"));
    if (QFile::exists(templatePath))
        return templatePath;

    // Built under a name of this process and renamed when complete, so that a test
    // running in parallel never copies half a database.
    folder.mkpath(QStringLiteral("."));
    const QString building = templatePath + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    QFile::remove(building);
    const QString ownPath = std::exchange(path_, building);
    try {
        db::Connection owner;
        // Forced writes off: a scratch file need not be synced, and DDL commits are then
        // many times faster.
        owner.create(ownerParams(), 8192, false);
        build(owner, scripts);
    } catch (...) {
        path_ = ownPath;
        QFile::remove(building);
        throw;
    }
    path_ = ownPath;
    // Another process may have finished the same template first; either copy will do.
    if (!QFile::rename(building, templatePath))
        QFile::remove(building);
    return templatePath;
}

QString TestDatabase::fixturePath(const QString& name)
{
    const QString generated = QStringLiteral(SAGRES_GENERATED_DATA_DIR "/") + name;
    return QFile::exists(generated) ? generated : QStringLiteral(SAGRES_DATA_DIR "/") + name;
}

db::ConnectionParams TestDatabase::params() const
{
    db::ConnectionParams p;
    p.database = path_;
    p.user = QString::fromLatin1(kUser);
    p.password = QString::fromLatin1(kPassword);
    p.role = QString::fromLatin1(kRole);
    p.charset = charset_;
    return p;
}

db::ConnectionParams TestDatabase::ownerParams() const
{
    db::ConnectionParams p;
    p.database = path_;
    p.user = QStringLiteral("SYSDBA");
    p.charset = charset_;
    return p;
}

void TestDatabase::executeScript(const QString& script)
{
    db::Connection owner;
    owner.open(ownerParams());
    build(owner, {script});
}

void TestDatabase::build(db::Connection& owner, const QStringList& scripts)
{
    // One attachment for the whole step: the engine closes the file when the last
    // attachment goes, and opening it again costs more than the statements.
    db::Transaction tr(owner);
    for (const QString& script : scripts)
        tr.executeScript(script);
    tr.commit();
    grantAll(tr);
    tr.commit();
}

void TestDatabase::grantAll(db::Transaction& tr)
{
    // Object names cannot be parameters; these come from the system tables.
    static const struct {
        const char* query;
        const char* grant;
    } kinds[] = {
        {"SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
         "GRANT ALL ON %1 TO USER %2"},
        {"SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
         "AND RDB$PACKAGE_NAME IS NULL",
         "GRANT EXECUTE ON PROCEDURE %1 TO USER %2"},
        {"SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
         "AND RDB$PACKAGE_NAME IS NULL AND COALESCE(RDB$LEGACY_FLAG, 0) = 0",
         "GRANT EXECUTE ON FUNCTION %1 TO USER %2"},
        {"SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
         "GRANT USAGE ON GENERATOR %1 TO USER %2"},
        {"SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
         "GRANT USAGE ON EXCEPTION %1 TO USER %2"},
    };
    QStringList grants;
    for (const auto& kind : kinds) {
        db::ResultSet rs = tr.query(QString::fromLatin1(kind.query));
        while (rs.next())
            grants << QString::fromLatin1(kind.grant).arg(quoted(rs.value(0).asString()), QString::fromLatin1(kUser));
    }
    for (const QString& grant : grants)
        tr.execute(grant);
}
