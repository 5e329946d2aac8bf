#include "FaultSupport.h"

#include "core/db/ConnectionParams.h"
#include "core/db/ResultSet.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// sagres-export killed while the journal file is open and its lines are being
// renumbered (the renumbering waits for a line the test holds): no file under a
// SAGRES name but the one finished before, every journal line keeps the number of
// the run before, and the next run numbers them all again.
TEST(ProcessKilled, DuringTheJournalFileAndItsRenumbering)
{
    ServerDemo served;
    const QString first = served.demo().outputFolder(QStringLiteral("primeira"));
    const ExportResult firstRun = runExport(exportArgs(served.root(), QStringLiteral("03"), first, QStringLiteral("32-34")));
    ASSERT_EQ(firstRun.exitCode, 0) << firstRun.text();
    const QMap<qint64, qint64> numbered = served.journalNumbers(3);
    ASSERT_FALSE(numbered.values().contains(-1));

    const QString out = served.demo().outputFolder(QStringLiteral("saida"));
    served.lockJournalLine(3);
    std::unique_ptr<QProcess> exporting = startExport(exportArgs(served.root(), QStringLiteral("03"), out,
                                                                 QStringLiteral("32-34")));
    ASSERT_TRUE(served.waitForUpdates(QStringLiteral("SEQ_SAGRES"), 1, {exporting.get()}));
    // The numbering starts during the verification; the file before the journal's is
    // written while it waits.
    const QString saldo = kPrefixoMarco + QStringLiteral("SaldoMensal.txt");
    EXPECT_TRUE(waitForFile(out, saldo));
    exporting->kill();
    EXPECT_EQ(finish(*exporting).exitCode, -1);
    served.releaseRow();

    EXPECT_EQ(exportedFiles(out).keys(), QStringList{saldo});
    EXPECT_EQ(exportedFiles(out).value(saldo), exportedFiles(first).value(saldo));
    EXPECT_EQ(served.journalNumbers(3), numbered);

    const ExportResult rerun = runExport(exportArgs(served.root(), QStringLiteral("03"), out, QStringLiteral("32-34")));
    ASSERT_EQ(rerun.exitCode, 0) << rerun.text();
    const QMap<qint64, qint64> renumbered = served.journalNumbers(3);
    EXPECT_FALSE(renumbered.values().contains(-1));
    const QSet<qint64> inDatabase(renumbered.cbegin(), renumbered.cend());
    const QByteArray journal = exportedFiles(out).value(kPrefixoMarco + QStringLiteral("DiarioFinanceiro.txt"));
    EXPECT_TRUE(inDatabase.contains(journalFileNumbers(journal)));
}

// The disk takes no more than 100 000 bytes per file (RLIMIT_FSIZE in the child) and
// the commitments file is larger: the run ends with exit 3 and a message naming that
// file; the files before it are those of a run with room; no other file is there.
TEST(WriteFailure, FileSizeLimitMidFile)
{
    DemoCopy clean(QStringLiteral(SAGRES_EXPORT_BIN));
    const QString items = QStringLiteral("2-14,16");
    const ExportResult cleanRun
        = runExport(exportArgs(clean.root(), QStringLiteral("03"), clean.outputFolder(QStringLiteral("saida")), items));
    ASSERT_EQ(cleanRun.exitCode, 0) << cleanRun.text();
    QMap<QString, QByteArray> expected = exportedFiles(clean.outputFolder(QStringLiteral("saida")));
    const QString empenhos = kPrefixoMarco + QStringLiteral("Empenhos.txt");
    ASSERT_GT(expected.value(empenhos).size(), 100000);
    expected.remove(empenhos);
    expected.remove(kPrefixoMarco + QStringLiteral("Liquidacao.txt"));

    // Server mode: the database grows in the server, not in the limited process.
    ServerDemo served;
    const QString out = served.demo().outputFolder(QStringLiteral("saida"));
    std::unique_ptr<QProcess> exporting
        = startExport(exportArgs(served.root(), QStringLiteral("03"), out, items), [] {
              // SIGXFSZ keeps its default action here: the program itself must turn
              // the limit into a failed write, not end by the signal.
              std::signal(SIGXFSZ, SIG_DFL);
              const rlimit limit{100000, 100000};
              setrlimit(RLIMIT_FSIZE, &limit);
          });
    const ExportResult r = finish(*exporting);

    EXPECT_EQ(r.exitCode, 3) << r.text();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Não foi possível gravar o arquivo ") + QDir(out).absoluteFilePath(empenhos)))
        << r.text();
    EXPECT_EQ(exportedFiles(out), expected);
}

// SEQ_SAGRES of the March journal lines of a local database, in line order.
QList<qint64> marchNumbers(const QString& database)
{
    db::ConnectionParams params;
    params.database = database;
    params.user = QStringLiteral("SYSDBA");
    db::Connection connection;
    connection.open(params);
    db::Transaction tr(connection, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(QStringLiteral("SELECT SEQ_SAGRES FROM CONDIA_TCE WHERE DATAE BETWEEN '2016-03-01' AND "
                                               "'2016-03-31' ORDER BY SEQUENCIA"));
    QList<qint64> numbers;
    while (rs.next())
        numbers << (rs.value(0).isNull() ? -1 : rs.value(0).asInt());
    tr.commit();
    return numbers;
}

// The local database may not grow (RLIMIT_FSIZE at its size, SIGXFSZ left at its default
// action) while the month's journal is renumbered: a database error, not the data's. The
// run ends with exit 3 and the error, by itself and not by the signal; no log row says the
// numbering failed, neither journal file is written and every line keeps its number.
TEST(WriteFailure, DatabaseCannotGrowDuringTheNumbering)
{
    DemoCopy demo(QStringLiteral(SAGRES_EXPORT_BIN));
    // A first run numbers the month; the second renumbers lines it changes below.
    const QString first = demo.outputFolder(QStringLiteral("primeira"));
    ASSERT_EQ(runExport(exportArgs(demo.root(), QStringLiteral("03"), first, QStringLiteral("33"))).exitCode, 0);
    {
        db::ConnectionParams params;
        params.database = demo.databasePath();
        params.user = QStringLiteral("SYSDBA");
        db::Connection connection;
        connection.open(params);
        db::Transaction tr(connection, db::Transaction::Mode::ReadWrite);
        tr.execute(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE DATAE BETWEEN '2016-03-01' AND '2016-03-31'"));
        tr.commit();
    }
    const QList<qint64> before = marchNumbers(demo.databasePath());
    // Below its size: the pages the renumbering changes in the upper part cannot be written.
    const rlim_t size = static_cast<rlim_t>(QFileInfo(demo.databasePath()).size() / 2);

    const QString out = demo.outputFolder(QStringLiteral("saida"));
    std::unique_ptr<QProcess> exporting
        = startExport(exportArgs(demo.root(), QStringLiteral("03"), out, QStringLiteral("33,34")), [size] {
              std::signal(SIGXFSZ, SIG_DFL);
              const rlimit limit{size, size};
              setrlimit(RLIMIT_FSIZE, &limit);
          });
    const ExportResult r = finish(*exporting);

    EXPECT_EQ(r.exitCode, 3) << r.text();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Erro: "))) << r.text();
    EXPECT_FALSE(r.text().find("FALHOU E FOI DESFEITA") != std::string::npos) << r.text();
    EXPECT_TRUE(exportedFiles(out).isEmpty());
    EXPECT_EQ(marchNumbers(demo.databasePath()), before);
}

} // namespace
