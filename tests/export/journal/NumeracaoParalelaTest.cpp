// The journal numbering that runs on a second attachment while the run writes the files
// before the journal's: committed only by the journal file, rolled back when the run
// ends before it, interrupted when it waits for a line another transaction holds.

#include "support/ExportWorkspace.h"

#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "export/ExportItems.h"
#include "export/GeneratorFile.h"
#include "export/journal/NumeracaoParalela.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kInicio = QStringLiteral("'01.03.2016'");
const QString kFim = QStringLiteral("'31.03.2016'");

// Two entries of entity 1 in March, each a credit and a debit on two accounts, numbered
// 500 by an earlier run.
void diario(ExportWorkspace& ws)
{
    ws.executeScript(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('113810100', '', 'F');\n"
        "INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) VALUES ('237110100', NULL, 'P');\n"));
    for (int i = 1; i <= 4; ++i)
        ws.execute(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, ESTORNO, CHAVE, BALCO, "
                                  "SEQ_SAGRES, DISCRI, CREDI, DEBIT) VALUES (?, 1, 4, ?, '2.1.1', 'N', ?, ?, "
                                  "500, 'HISTORICO', ?, ?)"),
                   {i, QDate(2016, 3, 10), i <= 2 ? QStringLiteral("E1") : QStringLiteral("E2"),
                    i % 2 ? QStringLiteral("113810100") : QStringLiteral("237110100"), i % 2 ? 100 : 0,
                    i % 2 ? 0 : 100});
}

// A supplier with a commitment of entity 1 and a payroll code registered in March, both
// used in February (nothing the verification of March checks).
void cadastros(ExportWorkspace& ws)
{
    ws.executeScript(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');\n"
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (501, '123.456.789-01', 'JOSE DA SILVA');\n"
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CODIF) VALUES (1, 10, '2016-02-10', 100, 501);\n"
        "INSERT INTO TCEPB_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) VALUES ('3', 'FOLHA', '2016-03-01');\n"
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLAN, VALOR, TCMCE_TIPOFOLHA) VALUES (1, 1, '2016-02-29', 50, '3');\n"));
}

// SEQ_SAGRES by SEQUENCIA (nullopt for a null).
QMap<int, std::optional<qint64>> numeros(ExportWorkspace& ws)
{
    QMap<int, std::optional<qint64>> map;
    for (int i = 1; i <= 4; ++i) {
        const db::Value v = ws.queryValue(QStringLiteral("SELECT SEQ_SAGRES FROM CONDIA_TCE WHERE SEQUENCIA = ?"), {i});
        map.insert(i, v.isNull() ? std::nullopt : std::optional<qint64>(v.asInt()));
    }
    return map;
}

const QMap<int, std::optional<qint64>> kAnteriores = {{1, 500}, {2, 500}, {3, 500}, {4, 500}};

// An uncommitted change of entry E1 (lines 1 and 2), the first the renumbering of March
// writes: whichever of its lines the walk takes first, its first write waits.
struct LinhaPresa {
    db::Connection conexao;
    std::unique_ptr<db::Transaction> tr;

    explicit LinhaPresa(Tdm& dm)
    {
        conexao.open(dm.Conexao().params());
        tr = std::make_unique<db::Transaction>(conexao, db::Transaction::Mode::ReadWrite);
        tr->execute(QStringLiteral("UPDATE CONDIA_TCE SET DISCRI = 'PRESA' WHERE CHAVE = 'E1'"));
    }

    // Returns once the numbering's walk waits for the held lines, or fails the test after
    // 30 s. A walk just started may still be reading and sorting the lines: it counts as
    // waiting when the engine says so (its record waits, not always published while it
    // waits) or when it has run for 250 ms, far longer than four lines take.
    bool aguardaNumeracao()
    {
        const QDeadlineTimer prazo(30000);
        std::optional<QDeadlineTimer> ativa;
        while (!prazo.hasExpired()) {
            db::Transaction mon(conexao, db::Transaction::Mode::ReadOnly);
            db::ResultSet rs = mon.query(QStringLiteral(
                "SELECT MAX(R.MON$RECORD_WAITS) FROM MON$STATEMENTS S JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = "
                "S.MON$STAT_ID WHERE S.MON$STATE = 1 AND S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                "S.MON$SQL_TEXT STARTING WITH 'EXECUTE BLOCK'"));
            if (rs.next() && !rs.value(0).isNull()) {
                if (!ativa)
                    ativa = QDeadlineTimer(250);
                if (rs.value(0).asInt() > 0 || ativa->hasExpired())
                    return true;
            } else {
                ativa.reset();
            }
            QThread::msleep(20);
        }
        ADD_FAILURE() << "the numbering never reached the held line";
        return false;
    }
};

} // namespace

TEST(NumeracaoParalela, CommitsOnlyWhenConcluded)
{
    ExportWorkspace ws;
    diario(ws);
    const qint64 base = ws.queryValue(QStringLiteral("SELECT GEN_ID(GEN_CONPLA_SAGRES_ID, 0) FROM RDB$DATABASE")).asInt();

    // Not concluded: rolled back.
    { NumeracaoParalela numeracao(ws.dm().Conexao().params(), kInicio, kFim); }
    EXPECT_EQ(numeros(ws), kAnteriores);

    NumeracaoParalela numeracao(ws.dm().Conexao().params(), kInicio, kFim);
    EXPECT_EQ(numeracao.conclui(), 4);
    const auto numerados = numeros(ws);
    // Two entries, the later run's numbers above those of the rolled-back one.
    EXPECT_EQ(numerados.value(1), numerados.value(2));
    EXPECT_EQ(numerados.value(3), numerados.value(4));
    EXPECT_EQ(*numerados.value(3), *numerados.value(1) + 1);
    EXPECT_GT(*numerados.value(1), base);
}

TEST(NumeracaoParalela, WaitingForAHeldLine)
{
    ExportWorkspace ws;
    diario(ws);

    // Dropped while it waits, or at once (before or as its statement starts): interrupted,
    // nothing changed. Were the interruption lost, the walk would wait for the held line
    // for ever.
    for (const bool aguarda : {true, false}) {
        LinhaPresa presa(ws.dm());
        {
            NumeracaoParalela numeracao(ws.dm().Conexao().params(), kInicio, kFim);
            if (aguarda) {
                ASSERT_TRUE(presa.aguardaNumeracao());
            }
        }
        presa.tr->commit();
    }
    EXPECT_EQ(numeros(ws), kAnteriores);

    // The holder commits its change: the numbering's conflict reaches conclui(), after
    // the rollback.
    LinhaPresa presa(ws.dm());
    NumeracaoParalela numeracao(ws.dm().Conexao().params(), kInicio, kFim);
    ASSERT_TRUE(presa.aguardaNumeracao());
    presa.tr->commit();
    EXPECT_THROW(numeracao.conclui(), db::DbError);
    EXPECT_EQ(numeros(ws), kAnteriores);
}

TEST(NumeracaoParalela, WithoutASecondAttachmentTheCallerNumbers)
{
    ExportWorkspace ws;
    db::ConnectionParams params = ws.dm().Conexao().params();
    params.database = ws.root() + QStringLiteral("NAO_EXISTE.FDB");
    NumeracaoParalela numeracao(params, kInicio, kFim);
    EXPECT_EQ(numeracao.conclui(), std::nullopt);
}

// A run that ends before the journal file (a database error in a file before it, or a
// cancel) leaves every line with its number; one that gets there numbers them, and its
// accounting entries come from the statement started beside the journal file.
TEST(NumeracaoParalela, RunsRollBackUnlessTheJournalFileComes)
{
    enum class Fim { Erro, Cancelado, Verificacao, Diario };
    for (const Fim fim : {Fim::Erro, Fim::Cancelado, Fim::Verificacao, Fim::Diario}) {
        SCOPED_TRACE(static_cast<int>(fim));
        ExportWorkspace::Options o;
        o.pcasp = true;
        ExportWorkspace ws(o);
        diario(ws);
        cadastros(ws);
        // The numbering starts once the verification has read the journal; a check
        // after that one (the month's debits and credits do not balance) ends the run.
        if (fim == Fim::Verificacao)
            ws.execute(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, ESTORNO, CHAVE, "
                                      "BALCO, SEQ_SAGRES, CREDI, DEBIT) VALUES (5, 1, 4, ?, '2.1.1', 'N', 'E3', "
                                      "'113810100', 500, 0, 1)"),
                       {QDate(2016, 3, 11)});
        RecordingObserver observer;
        ExportRun run(ws.dm(), observer);
        run.setSettings(ws.settings(3, {2, 33, 34, 35, 37}));
        run.setGenerator(2, [fim](ExportRun& r) {
            GeneratorFile file(r, 2, exportItem(2)->fileName, exportItem(2)->caption);
            if (fim == Fim::Erro)
                r.leitura().query(QStringLiteral("SELECT NO_SUCH_COLUMN FROM CADCLI"));
            if (fim == Fim::Cancelado)
                r.cancel();
            file.finish();
        });
        const RunOutcome outcome = run.run();
        if (fim == Fim::Diario) {
            EXPECT_EQ(outcome.result, RunResult::Generated);
            EXPECT_NE(numeros(ws).value(1), 500);
            EXPECT_TRUE(ws.outputFiles().contains(QStringLiteral("2010032016DiarioFinanceiro.txt")));
            // The accounting entries read from the statement started beside the journal
            // file, as read at their own turn from the run's transaction.
            const QStringList lancamentos = ws.readLines(QStringLiteral("2010032016LancamentoContabil.txt"));
            EXPECT_EQ(lancamentos.size(), 4);
            RecordingObserver sozinho;
            ws.runGenerator(sozinho, 3, &ExportRun::LancamentoContabil);
            EXPECT_EQ(ws.readLines(QStringLiteral("2010032016LancamentoContabil.txt")), lancamentos);
            // So do the registry files read beside the accounting entries.
            for (const auto& [nome, gerador] : {std::pair{"Fornecedores.txt", &ExportRun::Fornecedores},
                                                {"CodigoAgrupamentoFolhaPagamento.txt",
                                                 &ExportRun::CodigoAgrupamentoFolhaPagamento}}) {
                const QString arquivo = QStringLiteral("2010032016") + QLatin1String(nome);
                const QStringList linhas = ws.readLines(arquivo);
                EXPECT_FALSE(linhas.isEmpty()) << nome;
                ws.runGenerator(sozinho, 3, gerador);
                EXPECT_EQ(ws.readLines(arquivo), linhas) << nome;
            }
        } else {
            const RunResult esperado = fim == Fim::Erro ? RunResult::Failed
                : fim == Fim::Cancelado                  ? RunResult::Cancelled
                                                         : RunResult::Stopped;
            EXPECT_EQ(outcome.result, esperado);
            EXPECT_EQ(numeros(ws), kAnteriores);
        }
    }
}
