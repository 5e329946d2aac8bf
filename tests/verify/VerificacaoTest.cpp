/*
 * Tests Verificacao::verificacao_inicial, which runs the month's checks for one entity over
 * commitments, revenue, the journal, payments and bank reconciliation. Each test fills a fresh
 * ExportWorkspace with INSERT scripts, builds a Verificacao on its connection and calls
 * verificacao_inicial with month 3, reference date 31 March 2016 and the entity as text. The call
 * returns true when a check found something or an error stopped the run. The report is then read
 * through Memo1, the error through erro, and reconciliation rows through CdsConcTemp. Setting
 * apenas_contabil before the call leaves out the payment and bank checks.
 */
#include "support/ExportWorkspace.h"

#include "verify/Verificacao.h"

#include <gtest/gtest.h>

namespace {

// Every call checks March. kDtRef is the last day of that month, and kStars112 is the 112-asterisk
// line that closes the V004 and V006 blocks.
constexpr int kMes = 3;
const QDate kDtRef(2016, 3, 31);
const QString kStars112 = QString(112, QLatin1Char('*'));

// Rows that make each check fail on its own, for entity 1 in March 2016.
const char* const kV001 =
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');"
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (1, 10, '00012', '2016-03-05', 100.50);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (1, 1, '2016-03-05', '522920101', "
    "100.49, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (2, 1, '2016-03-05', '622130000', 0, "
    "100.49);";
// Revenue of 1250,00 on a non-extra sheet of entity 1, with no journal lines on 6212 or 6213
// accounts, so V002 compares 1250,00 with 0,00.
const char* const kV002 =
    "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 1, 'N');"
    "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (20, 1250.00, '2016-03-07');";
// A single journal line with a 10,00 debit and no credit, so the month's debit minus credit is
// 10,00 instead of zero.
const char* const kV003 =
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (3, 1, '2016-03-09', '111110100', "
    "10.00, 0);";
// A payment from a bank account whose source maps to another SAGRES source than the
// commitment's. The commitment is of February so that V001 stays quiet.
const char* const kV004 =
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('01', '100', '0001');"
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('01', '200', '0002');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (30, 1, 'N');"
    "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (5, 30, '00077', "
    "'2016-02-10', 80, '01', '100');"
    "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINGRUPO, VINCODIGO) VALUES ('9999', 1, '01', '200');"
    "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, CONTA, CONTAD, VALOR, DTLAN, EMPRESA) VALUES (1, 1, "
    "'15/1', 5, '9999', 1, 80, '2016-03-11', 1);";
// Statement 1000,00 + items to add 50,00 - accounting 900,00 = 150,00.
const char* const kV006 =
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, DTLAN, SALDOINICIAL) VALUES ('12345', '001', '111110', 1, "
    "'2016-01-01', 900);"
    "INSERT INTO DESCON_EXTRATO (CONTA, DTLAN, SALDO) VALUES ('12345', '2016-03-31', 1000);"
    "INSERT INTO DESCON_PENDENCIA (ID, CONTA, GRUPO, DTLAN, DEBIT, CREDI) VALUES (1, '12345', 1, '2016-03-20', 0, "
    "50);";

// Expected V004 block: a heading padded with 39 asterisks, then one line per payment giving OP,
// commitment number/year, sheet and entity, with both sources as group.code after carriage
// returns, then the closing asterisk line.
QStringList v004Report()
{
    return {QStringLiteral("V004: Os Pagamentos abaixo estão com a Fonte Pagadora diferente da Fonte de Empenho ")
                + QString(39, QLatin1Char('*')),
            QStringLiteral("OP: 15/1 -- Empenho: 00077/2016 -- Ficha: 30 -- Entidade: 1\r -- Fonte Empenho: "
                           "01.100\r -- Fonte Pagadora: 01.200"),
            kStars112};
}

// Expected V006 block for kV006: the 1.000,00 statement, the 50,00 pending item to add, nothing to
// deduct, and the 900,00 initial balance as accounting. These give 1000 + 50 - 900 = 150. The
// block ends with a blank, the asterisk line and three more blanks.
QStringList v006Report()
{
    return {QStringLiteral("V006: As Contas Bancárias abaixo estão com diferença na Conciliação Bancária ")
                + QString(49, QLatin1Char('*')),
            QStringLiteral("Conta: 12345"),
            QStringLiteral("Vlr. Extrato Bancário: 1.000,00"),
            QStringLiteral("Vlr. Compensação (Adicionar): 50,00"),
            QStringLiteral("Vlr. Compensação (Deduzir): 0,00"),
            QStringLiteral("Vlr. Contabilidade: 900,00"),
            QStringLiteral("Diferença: 150,00"),
            QString(),
            kStars112,
            QString(),
            QString(),
            QString()};
}

} // namespace

// Each check fails alone with its own block of text; with only the accounting files
// ticked the payment and bank checks do not run.
TEST(Verificacao, EachCheckFailsAloneWithItsText)
{
    // One scenario: the script to run, whether only accounting checks run, the expected return
    // value and the exact report lines.
    struct Case {
        const char* name;
        const char* sql;
        bool apenasContabil;
        bool result;
        QStringList report;
    };
    // V001 fails on a one-cent gap (100,50 committed against 100,49 on 52292 accounts). V001 to
    // V003 each end with two blank lines. The skipped cases reuse kV004 and kV006 with
    // apenas_contabil set and expect no report.
    const Case cases[] = {
        {"nothing in the month", "", false, false, {}},
        {"V001 one cent", kV001, false, true,
         {QStringLiteral("V001: Total Empenhado R$ 100,50 diverge do total da Conta Contábil 52292xx R$ 100,49"),
          QString(), QString()}},
        {"V002", kV002, false, true,
         {QStringLiteral("V002: Total da Receita Realizada R$ 1250,00 diverge do total da Conta Contábil 6212xx e "
                         "6213xx R$ 0,00"),
          QString(), QString()}},
        {"V003", kV003, false, true,
         {QStringLiteral("V003: Total da Débito menos o Total de Crédito do Diário Razão deve ser zero"), QString(),
          QString()}},
        {"V004", kV004, false, true, v004Report()},
        {"V004 skipped", kV004, true, false, {}},
        {"V006", kV006, false, true, v006Report()},
        {"V006 skipped", kV006, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportWorkspace ws;
        if (*c.sql)
            ws.executeScript(QString::fromUtf8(c.sql));
        Verificacao v(ws.dm().Conexao());
        v.apenas_contabil = c.apenasContabil;
        EXPECT_EQ(v.verificacao_inicial(kMes, kDtRef, QStringLiteral("1")), c.result);
        EXPECT_EQ(v.Memo1(), c.report);
        EXPECT_FALSE(v.erro().has_value());
    }
}

// Blocks come in check order; another entity's data do not count.
TEST(Verificacao, SeveralFailuresInOrder)
{
    ExportWorkspace ws;
    // The scripts are run as V006, V003, V002, so the order of blocks in the report comes from the
    // checks and not from insertion order.
    ws.executeScript(QString::fromUtf8(kV006) + QString::fromUtf8(kV003) + QString::fromUtf8(kV002));
    Verificacao v(ws.dm().Conexao());
    ASSERT_TRUE(v.verificacao_inicial(kMes, kDtRef, QStringLiteral("1")));
    QStringList starts;
    // A block heading looks like "V002:", where at(4) is the colon. A detail line such as "Vlr.
    // Extrato" also starts with V, but at(4) is a space there.
    for (const QString& line : v.Memo1())
        if (line.startsWith(QLatin1Char('V')) && line.at(4) == QLatin1Char(':'))
            starts << line.left(4);
    EXPECT_EQ(starts, (QStringList{QStringLiteral("V002"), QStringLiteral("V003"), QStringLiteral("V006")}));
    // The single account of kV006 gives one row with DIF 1000 + 50 - 900 = 150.
    ASSERT_EQ(v.CdsConcTemp().size(), 1);
    EXPECT_DOUBLE_EQ(v.CdsConcTemp()[0].DIF, 150.0);

    // Entity 3 has none of these rows, so a new Verificacao on the same data finds nothing.
    Verificacao outra(ws.dm().Conexao());
    EXPECT_FALSE(outra.verificacao_inicial(kMes, kDtRef, QStringLiteral("3")));
}

// Amounts are rounded to cents before V003 compares: a difference under half a cent
// passes (older databases keep amounts as DOUBLE PRECISION).
TEST(Verificacao, JournalBalanceIsRoundedToCents)
{
    ExportWorkspace::Options options;
    options.schema = QStringLiteral("vora_schema_char.sql");
    const struct {
        const char* debit;
        bool fails;
    } cases[] = {{"10.004", false}, {"10.01", true}};
    // 10.004 against the 10.00 credit leaves 0.004, which rounds to 0,00 and passes. 10.01 leaves
    // 0.01 and fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debit);
        ExportWorkspace ws(options);
        ws.executeScript(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (1, 1, "
                                        "'2016-03-09', '111110100', %1, 0);"
                                        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI) VALUES (2, 1, "
                                        "'2016-03-09', '211110100', 0, 10.00);")
                             .arg(QLatin1String(c.debit)));
        Verificacao v(ws.dm().Conexao());
        EXPECT_EQ(v.verificacao_inicial(kMes, kDtRef, QStringLiteral("1")), c.fails);
    }
}

// An error stops the remaining checks: message "Erro: ..." + "Operação Cancelada!",
// the same line in the report after what was found before, and a true result.
TEST(Verificacao, ErrorStopsTheChecks)
{
    ExportWorkspace ws;
    // V003 reports first, then the reconciliation call fails because CONCILIA is dropped.
    ws.executeScript(QString::fromUtf8(kV003) + QStringLiteral("DROP PROCEDURE CONCILIA;"));
    Verificacao v(ws.dm().Conexao());
    ASSERT_TRUE(v.verificacao_inicial(kMes, kDtRef, QStringLiteral("1")));
    ASSERT_TRUE(v.erro().has_value());
    EXPECT_EQ(v.erro()->caption, QStringLiteral("Atenção"));
    EXPECT_EQ(v.erro()->icon, UserMessage::Icon::Warning);
    EXPECT_TRUE(v.erro()->text.startsWith(QStringLiteral("Erro: ")));
    EXPECT_TRUE(v.erro()->text.endsWith(QStringLiteral("\r\rOperação Cancelada!")));
    EXPECT_TRUE(v.erro()->text.contains(QStringLiteral("CONCILIA"), Qt::CaseInsensitive))
        << v.erro()->text.toStdString();
    // The V003 line, its two blanks, then the error line. The error line has no carriage returns,
    // unlike the message text.
    ASSERT_EQ(v.Memo1().size(), 4);
    EXPECT_TRUE(v.Memo1()[0].startsWith(QStringLiteral("V003:")));
    EXPECT_TRUE(v.Memo1()[3].startsWith(QStringLiteral("Erro: ")));
    EXPECT_FALSE(v.Memo1()[3].contains(QLatin1Char('\r')));
    EXPECT_TRUE(v.erroBanco());

    // With the bank checks skipped the missing procedure is never called.
    Verificacao contabil(ws.dm().Conexao());
    contabil.apenas_contabil = true;
    // Still true because V003 fails; only the error is absent.
    EXPECT_TRUE(contabil.verificacao_inicial(kMes, kDtRef, QStringLiteral("1")));
    EXPECT_FALSE(contabil.erro().has_value());
    EXPECT_FALSE(contabil.erroBanco());
}

// An entity that is not a whole number never reaches a statement.
TEST(Verificacao, EntityMustBeAWholeNumber)
{
    ExportWorkspace ws;
    Verificacao v(ws.dm().Conexao());
    // The text is not a whole number. The run returns true with the error line as the whole
    // report.
    ASSERT_TRUE(v.verificacao_inicial(kMes, kDtRef, QStringLiteral("1) OR (1=1")));
    ASSERT_TRUE(v.erro().has_value());
    EXPECT_EQ(v.Memo1(), QStringList{QStringLiteral("Erro: Entidade Contábil inválida: 1) OR (1=1")});
}
