#include "support/SagresExportProcess.h"

#include "core/db/Connection.h"
#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray sha256(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

QStringList journalRun(const QString& ini, const QString& out)
{
    return {QStringLiteral("--ini"), ini, QStringLiteral("run"), QStringLiteral("--month"), QStringLiteral("03"),
            QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--out"), out, QStringLiteral("--files"),
            QStringLiteral("33,34")};
}

// One demo workspace for the suite; each test works on it or on a copy.
class LocalDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        const CliResult r = sagresExport({QStringLiteral("demo"), demo()});
        demoExit = r.exitCode;
        demoOutput = (r.out + r.err).toStdString();
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static QString demo() { return folder->path() + QStringLiteral("/demo"); }
    static QString database(const QString& root) { return root + QStringLiteral("/ARQ2016/VORA2016.FDB"); }

    static QTemporaryDir* folder;
    static int demoExit;
    static std::string demoOutput;
};
QTemporaryDir* LocalDatabase::folder = nullptr;
int LocalDatabase::demoExit = -1;
std::string LocalDatabase::demoOutput;

} // namespace

// The demo's VORA.INI and TCEPBPARAM.INI name their folders relative to themselves: a
// copy of the workspace exports from its own database and leaves the original alone.
TEST_F(LocalDatabase, CopiedWorkspaceUsesItsOwnDatabase)
{
    ASSERT_EQ(demoExit, 0) << demoOutput;
    const QString copy = folder->path() + QStringLiteral("/copia");
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), demo(), copy}), 0);
    const QByteArray original = sha256(database(demo()));
    const QByteArray originalParameters = sha256(demo() + QStringLiteral("/ARQ2016/TCEPBPARAM.INI"));

    const CliResult r = sagresExport(journalRun(copy, folder->path() + QStringLiteral("/saida-copia")));
    EXPECT_EQ(r.exitCode, 0) << (r.out + r.err).toStdString();
    EXPECT_EQ(sha256(database(demo())), original);
    EXPECT_NE(sha256(database(copy)), original);   // the journal was numbered in the copy
    EXPECT_EQ(sha256(demo() + QStringLiteral("/ARQ2016/TCEPBPARAM.INI")), originalParameters);
}

// Two exports of the same month at once from one local database: each finishes, or
// says why it could not; every journal line of the month keeps a number.
TEST_F(LocalDatabase, TwoExportsAtOnce)
{
    ASSERT_EQ(demoExit, 0) << demoOutput;
    QProcess first;
    QProcess second;
    startSagresExport(first, journalRun(demo(), folder->path() + QStringLiteral("/saida1")));
    startSagresExport(second, journalRun(demo(), folder->path() + QStringLiteral("/saida2")));
    const CliResult results[] = {finishSagresExport(first), finishSagresExport(second)};

    int finished = 0;
    for (const CliResult& r : results) {
        EXPECT_FALSE(r.err.contains(QStringLiteral("em uso por outro programa"))) << r.err.toStdString();
        // The later numbering of the month may fail on the earlier one's lines: the run
        // then says so in its log (exit 1) or as a database error (exit 3).
        if (r.exitCode == 0)
            ++finished;
        else if (r.exitCode == 1)
            EXPECT_TRUE(r.out.contains(QStringLiteral("A NUMERAÇÃO DOS LANÇAMENTOS DO MÊS FALHOU E FOI DESFEITA")))
                << r.out.toStdString();
        else
            EXPECT_TRUE(r.exitCode == 3 && r.err.contains(QStringLiteral("Erro: "))) << r.err.toStdString();
    }
    EXPECT_GE(finished, 1);

    db::ConnectionParams params;
    params.database = database(demo());
    params.user = QStringLiteral("SYSDBA");
    db::Connection connection;
    connection.open(params);
    db::Transaction tr(connection, db::Transaction::Mode::ReadOnly);
    db::ResultSet sem = tr.query(QStringLiteral(
        "SELECT COUNT(*) FROM CONDIA_TCE WHERE DATAE BETWEEN '2016-03-01' AND '2016-03-31' "
        "AND COALESCE(BALCO, '') <> '' AND SEQ_SAGRES IS NULL"));
    ASSERT_TRUE(sem.next());
    EXPECT_EQ(sem.value(0).asInt(), 0);
    db::ResultSet com = tr.query(QStringLiteral(
        "SELECT COUNT(*) FROM CONDIA_TCE WHERE DATAE BETWEEN '2016-03-01' AND '2016-03-31' AND SEQ_SAGRES IS NOT NULL"));
    ASSERT_TRUE(com.next());
    EXPECT_GT(com.value(0).asInt(), 0);
}

// A program that keeps the file to itself (an engine not configured for sharing): the
// export says the database is in use, not that it is missing.
TEST_F(LocalDatabase, DatabaseHeldByAnotherProgram)
{
    ASSERT_EQ(demoExit, 0) << demoOutput;
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb (firebird3.0-utils) is not installed";
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD"));   // the engine's own, exclusive configuration
    holder.setProcessEnvironment(env);
    holder.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), database(demo())});
    holder.write("SELECT 'ABERTO' FROM RDB$DATABASE;\n");
    QByteArray seen;
    while (!seen.contains("ABERTO") && holder.waitForReadyRead(-1))
        seen += holder.readAllStandardOutput();
    ASSERT_TRUE(seen.contains("ABERTO")) << holder.readAllStandardError().toStdString();

    const CliResult r = sagresExport(journalRun(demo(), folder->path() + QStringLiteral("/saida-em-uso")));
    holder.closeWriteChannel();
    holder.waitForFinished(-1);
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("está em uso por outro programa"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Mensagem do servidor:"))) << r.err.toStdString();
}
