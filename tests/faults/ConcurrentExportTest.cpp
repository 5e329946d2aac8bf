#include "FaultSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One of two exports run at once: what it printed and its output folder.
struct ConcurrentRun {
    ExportResult result;
    QString out;
};

// Starts two exports of `month` into folders "a" and "b" while the row held by the test
// (ServerDemo::holdRow) keeps them waiting, returns once both wait in their change of
// `column`, lets them go on, and returns how each ended. Empty when they did not both
// reach the wait (the test has failed then).
QList<ConcurrentRun> twoExportsAtOnce(ServerDemo& served, const QString& month, const QString& files,
                                      const QString& column)
{
    QList<ConcurrentRun> runs{{{}, served.demo().outputFolder(QStringLiteral("a"))},
                              {{}, served.demo().outputFolder(QStringLiteral("b"))}};
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const ConcurrentRun& run : runs)
        processes.push_back(startExport(exportArgs(served.root(), month, run.out, files)));
    const bool waited = served.waitForUpdates(column, 2, {processes[0].get(), processes[1].get()});
    served.releaseRow();
    for (int i = 0; i < runs.size(); ++i)
        runs[i].result = finish(*processes[i]);
    return waited ? runs : QList<ConcurrentRun>{};
}

// Two exports of the same month at once on one database through the server: both are
// inside their renumbering together (waiting for a line the test holds), then go on.
// Each finishes, or ends with incorrect data saying that its numbering failed and was
// undone (its journal files not written); at least one writes its journal, no line is
// left without a number, and a journal written alone holds the numbers kept.
TEST(ConcurrentExports, SameMonthOnOneServer)
{
    ServerDemo served;
    const QString diario = kPrefixoMarco + QStringLiteral("DiarioFinanceiro.txt");
    served.lockJournalLine(3);
    const QList<ConcurrentRun> runs
        = twoExportsAtOnce(served, QStringLiteral("03"), QStringLiteral("33,34"), QStringLiteral("SEQ_SAGRES"));
    ASSERT_EQ(runs.size(), 2);

    QList<QByteArray> journals;
    for (const auto& [r, out] : runs) {
        SCOPED_TRACE(r.text());
        ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1);
        if (r.exitCode == 1) {
            EXPECT_TRUE(r.out.contains(QStringLiteral("A NUMERAÇÃO DOS LANÇAMENTOS DO MÊS FALHOU E FOI DESFEITA")));
            EXPECT_TRUE(exportedFiles(out).isEmpty());
        } else {
            EXPECT_TRUE(exportedFiles(out).contains(diario));
            journals << exportedFiles(out).value(diario);
        }
    }
    ASSERT_GE(journals.size(), 1);
    const QMap<qint64, qint64> numbers = served.journalNumbers(3);
    EXPECT_FALSE(numbers.values().contains(-1));
    // The only journal written carries the numbers the database kept.
    if (journals.size() == 1) {
        EXPECT_TRUE(QSet<qint64>(numbers.cbegin(), numbers.cend()).contains(journalFileNumbers(journals.first())));
    }
}

// Two January exports at once: both wait in the update that moves the whole chart into
// January (a row of DESDIS held by the test). One goes on and exports; the other
// finishes too, or stops with exit 3 and the translated conflict before any file. The
// chart ends in January either way.
TEST(ConcurrentExports, TwoJanuaryRunsUpdateTheChartOnce)
{
    ServerDemo served;
    served.holdRow(QStringLiteral("UPDATE DESDIS SET DT_INSERIR = NULL WHERE FICHA = (SELECT MIN(FICHA) FROM DESDIS)"));
    const QList<ConcurrentRun> runs
        = twoExportsAtOnce(served, QStringLiteral("01"), QStringLiteral("1,2"), QStringLiteral("DT_INSERIR"));
    ASSERT_EQ(runs.size(), 2);

    int exported = 0;
    for (const auto& [r, out] : runs) {
        SCOPED_TRACE(r.text());
        ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 3);
        if (r.exitCode == 3) {
            EXPECT_TRUE(r.err.contains(QStringLiteral("Erro: A atualização atual conflita com outro processo na rede")));
            EXPECT_TRUE(exportedFiles(out).isEmpty());
        } else {
            EXPECT_EQ(exportedFiles(out).size(), 2);
            ++exported;
        }
    }
    EXPECT_GE(exported, 1);
    db::Transaction tr(served.owner(), db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(
        QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR IS DISTINCT FROM CAST('01.01.2016' AS DATE)"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.value(0).asInt(), 0);
}

} // namespace
