// Bank reconciliation and balances (items 30 to 32), unit 2010 (entities 1 and 2),
// against the plain schema and the CHAR/TIMESTAMP/DOUBLE one of converted databases.
// The reconciliation comes from the fixture's CONCILIA: per account the latest bank
// statement up to the date (GRUPO 0), the items still pending at the date (1 to 4)
// and the book balance (5, which no file takes).

#include "export/generators/SchemaGeneratorTest.h"
#include "support/ReferenciaContabil.h"

#include "core/db/Transaction.h"
#include "export/generators/ConciliacaoSql.h"
#include "verify/Verificacao.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Entity 1: bank accounts 100017 and 100025 (no opening balance), 100050 registered
// for export only from April, cash accounts 900001 and 900011 (3111). Entity 2: bank
// account 300019 whose latest statement is of February. Entity 3 (unit 2011): 200018.
const char* const kContas = R"(
INSERT INTO DESCON (CONTA, BANCO, EMPRESA, BALCO, DT_INSERIR, DTLAN, SALDOINICIAL) VALUES ('100017', '001', 1, '311201', '2016-01-01', '2016-01-01', 1000);
INSERT INTO DESCON (CONTA, BANCO, EMPRESA, BALCO, DT_INSERIR, DTLAN, SALDOINICIAL) VALUES ('100025', '001', 1, '311201', '2016-01-01', '2016-01-01', NULL);
INSERT INTO DESCON (CONTA, BANCO, EMPRESA, BALCO, DT_INSERIR, DTLAN, SALDOINICIAL) VALUES ('100050', '001', 1, '311201', '2016-04-01', '2016-04-01', 0);
INSERT INTO DESCON (CONTA, BANCO, EMPRESA, BALCO, DT_INSERIR, DTLAN, SALDOINICIAL) VALUES ('900001', '000', 1, '311101', '2016-01-01', '2016-01-01', 300);
INSERT INTO DESCON (CONTA, BANCO, EMPRESA, BALCO, DT_INSERIR, DTLAN, SALDOINICIAL) VALUES ('900011', '000', 1, '311102', '2016-01-01', '2016-01-01', 200);
INSERT INTO DESCON (CONTA, BANCO, EMPRESA, BALCO, DT_INSERIR, DTLAN, SALDOINICIAL) VALUES ('300019', '001', 2, '311201', '2016-01-01', '2016-01-01', 310);
INSERT INTO DESCON (CONTA, BANCO, EMPRESA, BALCO, DT_INSERIR, DTLAN, SALDOINICIAL) VALUES ('200018', '104', 3, '311201', '2016-01-01', '2016-01-01', 60);
INSERT INTO DESCON_EXTRATO (CONTA, DTLAN, SALDO) VALUES ('100017', '2016-03-31', 5000);
INSERT INTO DESCON_EXTRATO (CONTA, DTLAN, SALDO) VALUES ('100025', '2016-03-31', 2500.5);
INSERT INTO DESCON_EXTRATO (CONTA, DTLAN, SALDO) VALUES ('100050', '2016-03-31', 10);
INSERT INTO DESCON_EXTRATO (CONTA, DTLAN, SALDO) VALUES ('900001', '2016-03-31', 300);
INSERT INTO DESCON_EXTRATO (CONTA, DTLAN, SALDO) VALUES ('900011', '2016-03-31', 150.25);
INSERT INTO DESCON_EXTRATO (CONTA, DTLAN, SALDO) VALUES ('300019', '2016-02-29', 7000);
INSERT INTO DESCON_EXTRATO (CONTA, DTLAN, SALDO) VALUES ('200018', '2016-03-31', 600);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (1, '100017', 2, 'Cheque não compensado', '2016-03-28', '4521', 120, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (2, '100017', 3, NULL, '2016-03-30', NULL, 15.5, 0, '2016-04-05');
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (3, '100017', 3, NULL, '2016-03-30', NULL, 15.5, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (4, '100017', 1, 'Depósito não creditado', '2016-03-31', '  ', 0, 200, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (5, '100017', 4, 'Crédito baixado', '2016-03-15', NULL, 0, 30, '2016-03-20');
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (6, '900001', 3, 'Tarifa', '2016-03-10', NULL, 5, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (7, '100050', 2, 'Cheque', '2016-03-20', '9', 40, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (8, '200018', 4, 'Aviso de crédito', '2016-03-30', NULL, 0, 12, NULL);
)";

// Builds one expected reconciliation line from fixed-width fields. The widths add up to 224, which
// is the length these tests pass to run for ConciliacaoBancaria.txt. Every field is given as text
// except the sequence, and the two runs of zeros are constant in every line.
QString conciliacao(const char* head, const char* conta, int sequencia, const char* codigo, const char* descricao,
                    const char* data, const char* cheque, const char* valor)
{
    // The sequence is left-padded with zeros to eight digits, so 3 becomes "00000003".
    return record({{QLatin1String(head), 6}, {QLatin1String(conta), 12},
                   {QString::number(sequencia).rightJustified(8, u'0'), 8}, {QLatin1String(codigo), 1},
                   {QLatin1String(descricao), 150}, {QLatin1String(data), 8}, {QLatin1String(cheque), 6},
                   {QStringLiteral("00000000000"), 11}, {QLatin1String(valor), 16}, {QStringLiteral("000000"), 6}});
}

// Builds one expected balance line: unit, account and amount, then six constant zeros. The widths
// add up to 40, the length passed to run for SaldoInicial.txt and SaldoMensal.txt.
QString saldo(const char* head, const char* conta, const char* valor)
{
    return record({{QLatin1String(head), 6}, {QLatin1String(conta), 12}, {QLatin1String(valor), 16},
                   {QStringLiteral("000000"), 6}});
}

// Each test starts with the accounts, statements and pending items of kContas. It runs once per
// schema parameter that SchemaGeneratorTest supplies.
class Conciliacao : public SchemaGeneratorTest {
protected:
    // The script is parsed as UTF-8 because the item names contain accented letters.
    void SetUp() override { ws.executeScript(QString::fromUtf8(kContas)); }
};

// Account 100050 is absent because its DT_INSERIR of April is after the 31.03 date. Items 2 and 3
// of 100017 are identical, so they give a single row. Item 2 is still written although settled on
// 2016-04-05, while item 5, settled on 2016-03-20, is not. The cash accounts are written with
// account zero and sort after 100025, so 900001's fee and statement come before 900011.
TEST_P(Conciliacao, ConciliacaoBancariaByEntityAccountDateAndItem)
{
    // Per account: by date, and on one date item codes from "5" down to "1". The balance
    // row carries no amount; pending items their credit plus debit.
    const QStringList expected = {
        conciliacao("002010", "000000100017", 1, "5", "CHEQUE NAO COMPENSADO", "28032016", "004521", "0000000000120,00"),
        conciliacao("002010", "000000100017", 2, "3", "SEM DESCRICAO", "30032016", "000000", "0000000000015,50"),
        conciliacao("002010", "000000100017", 3, "2", "DEPOSITO NAO CREDITADO", "31032016", "000000", "0000000000200,00"),
        conciliacao("002010", "000000100017", 4, "1", "SALDO DO EXTRATO BANCARIO", "31032016", "000000", "0000000000000,00"),
        conciliacao("002010", "000000100025", 5, "1", "SALDO DO EXTRATO BANCARIO", "31032016", "000000", "0000000000000,00"),
        conciliacao("002010", "000000000000", 6, "3", "TARIFA", "10032016", "000000", "0000000000005,00"),
        conciliacao("002010", "000000000000", 7, "1", "SALDO DO EXTRATO BANCARIO", "31032016", "000000", "0000000000000,00"),
        conciliacao("002010", "000000000000", 8, "1", "SALDO DO EXTRATO BANCARIO", "31032016", "000000", "0000000000000,00"),
        conciliacao("002010", "000000300019", 9, "1", "SALDO DO EXTRATO BANCARIO", "29022016", "000000", "0000000000000,00"),
    };
    // Only entities 1 and 2 are written here. The 224 matches the field widths in conciliacao.
    EXPECT_EQ(run(&ExportRun::ConciliacaoBancaria, QStringLiteral("ConciliacaoBancaria.txt"), 224), expected);
    // A file that got rows ends in GeradoComSucesso. With no rows the state is NenhumaInformacao,
    // as NoStatementNoPendingItemNoRecord shows.
    EXPECT_EQ(finalState(), FileState::GeradoComSucesso);

    // Entity 3 sorts after 1 and 2; the sequence goes on counting.
    QStringList consolidated = expected;
    // Entity 3 is written under unit 002011 rather than 002010.
    consolidated << conciliacao("002011", "000000200018", 10, "4", "AVISO DE CREDITO", "30032016", "000000",
                                "0000000000012,00")
                 << conciliacao("002011", "000000200018", 11, "1", "SALDO DO EXTRATO BANCARIO", "31032016", "000000",
                                "0000000000000,00");
    // With the fourth argument true, entity 3 joins the output, which is the consolidated run.
    EXPECT_EQ(run(&ExportRun::ConciliacaoBancaria, QStringLiteral("ConciliacaoBancaria.txt"), 224, true), consolidated);
}

// Account 100025 has a NULL SALDOINICIAL and gives no line. Account 100050 is dated April and is
// also left out under the last argument 1.
TEST_P(Conciliacao, SaldoInicialSumsTheCashAccountsPerEntity)
{
    const QStringList expected = {
        saldo("002010", "000000100017", "0000000001000,00"),
        saldo("002010", "000000000000", "0000000000500,00"),   // 900001 and 900011 of entity 1
        saldo("002010", "000000300019", "0000000000310,00"),   // entity 2: no cash account, no total
    };
    // Both sides are sorted, so only the set of lines is checked, not their order.
    EXPECT_EQ(sorted(run(&ExportRun::SaldoInicial, QStringLiteral("SaldoInicial.txt"), 40, false, 1)), sorted(expected));

    QStringList consolidated = expected;
    // Account 200018 of entity 3 brings its opening balance of 60. Entity 3 has no cash account,
    // so no total is added for it.
    consolidated << saldo("002011", "000000200018", "0000000000060,00");
    EXPECT_EQ(sorted(run(&ExportRun::SaldoInicial, QStringLiteral("SaldoInicial.txt"), 40, true, 1)),
              sorted(consolidated));
}

// Each bank account gives its latest statement balance up to the date, so 300019 takes February's
// 7000. The cash statements are summed into one line with account zero: 300 + 150.25 = 450.25.
TEST_P(Conciliacao, SaldoMensalEndsWithTheCashTotal)
{
    // No register date applies here: 100050 has a statement in March.
    QStringList expected = {
        saldo("002010", "000000100017", "0000000005000,00"), saldo("002010", "000000100025", "0000000002500,50"),
        saldo("002010", "000000100050", "0000000000010,00"), saldo("002010", "000000300019", "0000000007000,00"),
        saldo("002010", "000000000000", "0000000000450,25"),
    };
    // Bank lines come in entity and account order, and the cash total comes last.
    EXPECT_EQ(run(&ExportRun::SaldoMensal, QStringLiteral("SaldoMensal.txt"), 40), expected);

    QStringList consolidated = expected;
    // The consolidated line for 200018 sits at index 4, after every bank line and before the cash
    // total. The total stays at 450.25 because entity 3 has no cash account.
    consolidated.insert(4, saldo("002011", "000000200018", "0000000000600,00"));
    EXPECT_EQ(run(&ExportRun::SaldoMensal, QStringLiteral("SaldoMensal.txt"), 40, true), consolidated);

    // Without cash accounts the total is still written, with zero.
    ws.executeScript(QStringLiteral("DELETE FROM DESCON_PENDENCIA WHERE CONTA = '900001';"
                                    "DELETE FROM DESCON_EXTRATO WHERE CONTA IN ('900001', '900011');"
                                    "DELETE FROM DESCON WHERE BALCO LIKE '3111%';"));
    // Only the total changes. The bank lines of entity 1 and 2 stay as before.
    expected.last() = saldo("002010", "000000000000", "0000000000000,00");
    EXPECT_EQ(run(&ExportRun::SaldoMensal, QStringLiteral("SaldoMensal.txt"), 40), expected);
}

// The opening balance is not taken from statements, unlike the other two files.
TEST_P(Conciliacao, NoStatementNoPendingItemNoRecord)
{
    ws.executeScript(QStringLiteral("DELETE FROM DESCON_PENDENCIA; DELETE FROM DESCON_EXTRATO;"));
    // Both generators read only CONCILIA rows, so the same empty input is checked against each of
    // them.
    for (auto [generator, file] : {std::pair(&ExportRun::ConciliacaoBancaria, "ConciliacaoBancaria.txt"),
                                   std::pair(&ExportRun::SaldoMensal, "SaldoMensal.txt")}) {
        // The file name is attached to any failure, so it is clear which of the two iterations
        // broke.
        SCOPED_TRACE(file);
        // This differs from SaldoMensalEndsWithTheCashTotal: a zero total is written only when
        // there is at least one bank line.
        EXPECT_TRUE(run(generator, QLatin1String(file), 0).isEmpty());   // no total record either
        EXPECT_EQ(finalState(), FileState::NenhumaInformacao);
    }
    // Opening balances exist only for accounts opened by the end of the month.
    EXPECT_EQ(run(&ExportRun::SaldoInicial, QStringLiteral("SaldoInicial.txt"), 40, false, 1).size(), 3);
    // Once every DTLAN moves to February, no account qualifies under the last argument 1.
    ws.executeScript(QStringLiteral("UPDATE DESCON SET DTLAN = '2016-02-01'"));
    EXPECT_TRUE(run(&ExportRun::SaldoInicial, QStringLiteral("SaldoInicial.txt"), 40, false, 1).isEmpty());
    EXPECT_EQ(finalState(), FileState::NenhumaInformacao);
}

// Items that tie on entity, account, date and code, repeated items, items without a
// date, name or amount, a second bank statement of one day, groups outside 0 to 5 or none
// and cash accounts of two entities.
const char* const kEmpates = R"(
INSERT INTO DESCON (CONTA, BANCO, EMPRESA, BALCO, DT_INSERIR, DTLAN, SALDOINICIAL) VALUES ('300027', '000', 2, '311103', '2016-01-01', '2016-01-01', 75);
INSERT INTO DESCON_EXTRATO (CONTA, DTLAN, SALDO) VALUES ('300027', '2016-03-31', 80);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (20, '100025', 2, 'Cheque B', '2016-03-10', '7', 10, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (21, '100025', 2, 'Cheque A', '2016-03-10', '8', 10, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (22, '100025', 2, 'Cheque A', '2016-03-10', '6', 30, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (23, '100025', 2, 'Cheque A', '2016-03-10', '6', 5, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (24, '100025', 2, 'Cheque A', '2016-03-10', '6', 5, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (25, '100025', 5, 'Cheque A', '2016-03-10', '6', 5, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (26, '100025', 1, NULL, '2016-03-10', NULL, NULL, 4.25, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (27, '100025', 4, 'Aviso', '2016-03-10', NULL, 1, 2, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (28, '100025', 3, 'Tarifa', NULL, NULL, 3, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (29, '100025', 6, 'Outro', '2016-03-02', NULL, 9, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (30, '300019', 3, 'Juros', '2016-03-31', '1', 2, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (31, '300019', 0, 'Saldo', '2016-03-31', NULL, 0, 0, NULL);
INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, DEBIT, CREDI, DTBAIXA) VALUES (32, '300019', NULL, 'Sem grupo', '2016-03-31', NULL, 1, 0, NULL);
)";

using Linhas = QList<QStringList>;

using ReferenciaContabil::linhas;

// Rows as gtest prints them.
std::vector<std::string> texto(const Linhas& lista)
{
    // Each row is joined with '|' into a std::string, so a gtest failure prints readable rows.
    std::vector<std::string> linhas;
    for (const QStringList& linha : lista)
        linhas.push_back(linha.join(QLatin1Char('|')).toStdString());
    return linhas;
}

// The amount is printed with two decimals. That way, for example, 2500.5 from the query and from
// leConciliacao both read "2500.50".
std::vector<std::string> texto(const QList<Verificacao::Saldo>& lista)
{
    std::vector<std::string> linhas;
    for (const Verificacao::Saldo& s : lista)
        linhas.push_back(QStringLiteral("%1|%2").arg(s.conta).arg(s.valor, 0, 'f', 2).toStdString());
    return linhas;
}

// Prints account, group and amount with two decimals, in the same form as the Saldo version.
std::vector<std::string> texto(const QList<Verificacao::Pendencia>& lista)
{
    std::vector<std::string> linhas;
    for (const Verificacao::Pendencia& p : lista)
        linhas.push_back(QStringLiteral("%1|%2|%3").arg(p.conta).arg(p.grupo).arg(p.valor, 0, 'f', 2).toStdString());
    return linhas;
}

// The files and V006 call the procedure once each; their rows are those of the
// statements that called it once per kind of row.
TEST_P(Conciliacao, OneCallGivesTheRowsOfTheFormerStatements)
{
    // kEmpates adds to kContas: ties, duplicate items, a missing date, NULL amounts, groups
    // outside 0 to 5 or none, and a cash account for entity 2.
    ws.executeScript(QString::fromUtf8(kEmpates));
    // Every query of this test runs in this one read-only transaction, so the reference statements
    // and the generators see the same data.
    db::Transaction tr(ws.dm().Conexao(), db::Transaction::Mode::ReadOnly);
    int conferidos = 0;
    // The dates are quoted SQL literals because they are spliced into the statement text. They are
    // stripped of their quotes later for the bound parameters.
    for (const QString& data : {QStringLiteral("'31.03.2016'"), QStringLiteral("'15.03.2016'")}) {
        // The three filters cover entities 1 and 2, entity 3 alone, and no filter at all.
        for (const QString& filtro :
             {QStringLiteral(" AND (B.EMPRESA IN(1,2))"), QStringLiteral(" AND (B.EMPRESA IN(3))"), QString()}) {
            SCOPED_TRACE((data + filtro).toStdString());
            // Builds one branch of the former statement. GRUPO is mapped to item codes (0 to '1',
            // 1 to '2', 2 to '5', 3 to '3', 4 to '4'). A missing DTLAN, like item 28's, takes the
            // reference date. Accounts registered after the date are dropped.
            const auto ramo = [&](const QString& valores, const QString& condicao) {
                return "SELECT DISTINCT B.EMPRESA, A.CONTA, CASE A.GRUPO WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN "
                       "'5' WHEN 3 THEN '3' WHEN 4 THEN '4' END AS GRUPO, A.NOME, COALESCE(CAST(A.DTLAN AS DATE), CAST("
                    + data + " as DATE)) AS DTLAN, A.CHEQN, " + valores + " B.BALCO FROM CONCILIA(" + data
                    + ") A INNER JOIN DESCON B ON B.CONTA = A.CONTA WHERE " + condicao + " AND (B.DT_INSERIR <= "
                    + data + ") " + filtro;
            };
            // The pending branch adds credit and debit with NULL read as 0: item 26 gives 0 + 4.25
            // = 4.25, and item 27 gives 2 + 1 = 3. UNION and DISTINCT merge identical rows such as
            // items 23 and 24. The condition on GRUPO keeps groups 5 and 6 and NULL out of both
            // branches. The ORDER BY sorts by entity, account and date, then by code descending.
            const Linhas conciliacaoBancaria = linhas(
                tr, ramo("(COALESCE(A.CREDI,0)+COALESCE(A.DEBIT,0)) AS VALOR, CAST(COALESCE(A.SALDO,0) AS "
                         "NUMERIC(14,2)) AS SALDO, ",
                         "((A.GRUPO > 0) AND (A.GRUPO <= 4))")
                        + " UNION "
                        + ramo("CAST(0 AS NUMERIC(14,2)) AS VALOR, CAST(0 AS NUMERIC(14,2)) AS SALDO, ",
                               "(A.GRUPO = 0)")
                        + " ORDER BY 1, 2, 5, 3 DESC");
            // The generator's single statement must return the same rows, in the same order, as
            // the two-branch union.
            EXPECT_EQ(texto(linhas(tr, conciliacao::sqlConciliacaoBancaria(data, filtro))), texto(conciliacaoBancaria));

            // Only group 0 rows, which are statement balances, feed SaldoMensal.
            const QString origem
                = " FROM CONCILIA(" + data + ") A INNER JOIN DESCON B ON B.CONTA = A.CONTA WHERE (A.GRUPO = 0)";
            // Bank accounts exclude the BALCO prefix 3111, which marks the cash accounts.
            const Linhas saldos = linhas(tr, "SELECT DISTINCT B.EMPRESA, A.CONTA, CAST(COALESCE(A.SALDO,0) AS "
                                             "NUMERIC(14,2)) AS VALOR" + origem + " AND (B.BALCO NOT LIKE '3111%') "
                                             + filtro + " ORDER BY B.EMPRESA, A.CONTA");
            // COALESCE turns an empty sum into 0, so the query always yields one row. That row is
            // compared with every SaldoMensal row.
            const Linhas total = linhas(tr, "SELECT CAST(COALESCE(SUM(A.SALDO),0) AS NUMERIC(14,2)) AS VALOR" + origem
                                                + " and (B.BALCO LIKE '3111%') " + filtro);
            Linhas bancos;
            // Every row carries the cash total in its fifth column. Only rows with "0" in the
            // fourth column are compared with the bank balances.
            for (const QStringList& linha : linhas(tr, conciliacao::sqlSaldoMensal(data, filtro))) {
                EXPECT_EQ(linha.at(4), total.first().first());
                if (linha.at(3) == QLatin1String("0"))
                    bancos << linha.mid(0, 3);
            }
            EXPECT_EQ(texto(bancos), texto(saldos));
            // These counts feed the final check, so passing loops that compared nothing cannot go
            // unnoticed.
            conferidos += conciliacaoBancaria.size() + saldos.size();
        }
        // For each entity, leConciliacao is checked against the former per-group statements.
        for (qint64 entidade : {1, 2, 3}) {
            SCOPED_TRACE(entidade);
            // The unquoted date is bound to CONCILIA(?), and it is also parsed as dd.MM.yyyy for
            // leConciliacao.
            const QString dtRef = QString(data).remove(QLatin1Char('\''));
            // %1 is the value column, %2 the condition and ordering, and the two ? take the date
            // and the entity.
            const QString consulta = "SELECT A.CONTA, B.empresa, A.GRUPO, %1 FROM CONCILIA(?) A INNER JOIN DESCON B ON "
                                     "B.CONTA = A.CONTA WHERE (B.BALCO NOT LIKE '3111%') and B.empresa = ? AND %2";
            // Group 0 gives the statement balances and group 5 the book balances, each for the
            // entity's bank accounts only. A cell read as "<null>" counts as 0.
            const auto saldos = [&](int grupo) {
                QList<Verificacao::Saldo> lista;
                for (const QStringList& l : linhas(tr, consulta.arg("CAST(A.SALDO AS NUMERIC(14,2)) AS VALOR",
                                                                   "A.GRUPO = " + QString::number(grupo)
                                                                       + " ORDER BY B.EMPRESA, A.CONTA"),
                                                   {dtRef, entidade}))
                    lista.append({l.at(0).trimmed(), l.at(3) == "<null>" ? 0 : l.at(3).toDouble()});
                return lista;
            };
            // Amounts are summed per account and group and signed by group. Groups 1 and 4 take
            // credit minus debit, and groups 2 and 3 take debit minus credit. Item 27 (group 4,
            // credit 2, debit 1) thus adds 1. A NULL operand, as in item 26, makes the difference
            // NULL. A group outside 1 to 4 hits no CASE branch. Either way the cell reads "<null>"
            // and counts as 0.
            QList<Verificacao::Pendencia> pendencias;
            for (const QStringList& l : linhas(
                     tr,
                     consulta.arg("CASE WHEN A.GRUPO = 1 THEN CAST(SUM(A.CREDI - A.DEBIT) AS NUMERIC(14,2)) WHEN "
                                  "A.GRUPO = 2 THEN CAST(SUM(A.DEBIT - A.CREDI) AS NUMERIC(14,2)) WHEN A.GRUPO = 3 "
                                  "THEN CAST(SUM(A.DEBIT - A.CREDI) AS NUMERIC(14,2)) WHEN A.GRUPO = 4 THEN "
                                  "CAST(SUM(A.CREDI - A.DEBIT) AS NUMERIC(14,2)) END VALOR",
                                  "A.GRUPO NOT IN (0,5) GROUP BY 1,2,3 ORDER BY A.CONTA, A.GRUPO"),
                     {dtRef, entidade}))
                pendencias.append(
                    {l.at(0).trimmed(), l.at(2).toLongLong(), l.at(3) == "<null>" ? 0 : l.at(3).toDouble()});
            // leConciliacao takes a QDate and the entity, not the SQL text, and returns the three
            // lists compared below.
            const Verificacao::Conciliacao lida = Verificacao::leConciliacao(tr, QDate::fromString(dtRef, QStringLiteral("dd.MM.yyyy")), entidade);
            EXPECT_EQ(texto(lida.extratos), texto(saldos(0)));
            EXPECT_EQ(texto(lida.contabeis), texto(saldos(5)));
            EXPECT_EQ(texto(lida.pendencias), texto(pendencias));
            conferidos += pendencias.size();
        }
    }
    // Requiring more than 60 compared rows shows that the fixture actually produced rows for every
    // comparison.
    EXPECT_GT(conferidos, 60);   // the fixture gives the statements rows to compare
}

// Runs every test above once for each schema parameter.
INSTANTIATE_SCHEMA_GENERATOR_TEST(Conciliacao);

} // namespace
