#include "FaultSupport.h"

#include <gtest/gtest.h>

namespace {

// Two exports of the same month at once on one database through the server: both are
// inside their renumbering together (waiting for a line the test holds), then go on.
// Each finishes, or ends with incorrect data saying that its numbering failed and was
// undone (its journal files not written); at least one writes its journal, no line is
// left without a number, and a journal written alone holds the numbers kept.
TEST(ConcurrentExports, SameMonthOnOneServer)
{
    ServerDemo served;
    const QString outA = served.demo().outputFolder(QStringLiteral("a"));
    const QString outB = served.demo().outputFolder(QStringLiteral("b"));
    const QString diario = kPrefixoMarco + QStringLiteral("DiarioFinanceiro.txt");

    served.lockJournalLine(3);
    std::unique_ptr<QProcess> a = startExport(exportArgs(served.root(), QStringLiteral("03"), outA, QStringLiteral("33,34")));
    std::unique_ptr<QProcess> b = startExport(exportArgs(served.root(), QStringLiteral("03"), outB, QStringLiteral("33,34")));
    ASSERT_TRUE(served.waitForUpdates(QStringLiteral("SEQ_SAGRES"), 2, {a.get(), b.get()}));
    served.releaseRow();

    QList<QByteArray> journals;
    for (auto [process, out] : {std::pair{a.get(), outA}, std::pair{b.get(), outB}}) {
        const ExportResult r = finish(*process);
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
    const QString outA = served.demo().outputFolder(QStringLiteral("a"));
    const QString outB = served.demo().outputFolder(QStringLiteral("b"));
    served.holdRow(QStringLiteral("UPDATE DESDIS SET DT_INSERIR = NULL WHERE FICHA = (SELECT MIN(FICHA) FROM DESDIS)"));
    std::unique_ptr<QProcess> a = startExport(exportArgs(served.root(), QStringLiteral("01"), outA, QStringLiteral("1,2")));
    std::unique_ptr<QProcess> b = startExport(exportArgs(served.root(), QStringLiteral("01"), outB, QStringLiteral("1,2")));
    ASSERT_TRUE(served.waitForUpdates(QStringLiteral("DT_INSERIR"), 2, {a.get(), b.get()}));
    served.releaseRow();

    int exported = 0;
    for (auto [process, out] : {std::pair{a.get(), outA}, std::pair{b.get(), outB}}) {
        const ExportResult r = finish(*process);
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
