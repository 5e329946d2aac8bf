// Liquidations (item 16) and their reversals (17), payments (18) and their reversals
// (19) and withholdings (20) of March 2016, unit 2010 (entities 1 and 2), against both
// the plain schema and the CHAR/TIMESTAMP/DOUBLE one of converted databases. Expected
// records are written out field by field from the layouts.

#include "support/ExportWorkspace.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "export/generators/TotaisPagamentos.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Sheets: 10 entity 1 and 11 entity 2 in unit 2010 (budget units 20101 and 20102),
// 12 entity 3 of unit 2011, 13 extra-budget, 14 prior-year payables (BALCO 3211),
// 15 a budget unit without audit code, 16 entity 2 in budget unit 20101. Account 12345-6 has a detail without linkage
// code (CONTAD 2); CAIXA is the cash account.
const char* const kCenario = R"(
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '020', '01', '0201', 'ADMINISTRACAO', 20101);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '030', '01', '0301', 'SAUDE', 20102);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '040', '01', '0401', 'SEM CODIGO', NULL);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '001', '01', '0101', 'CAMARA', 10101);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (10, 1, '0201', 'N', '333903900');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (11, 2, '0301', 'N', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (12, 3, '0101', 'N', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (13, 1, '0201', 'S', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (14, 1, '0201', 'N', '321110100');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (15, 1, '0401', 'N', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (16, 2, '0201', 'N', NULL);
INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (501, '12345678000190', 'PAPELARIA CENTRAL LTDA');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('001', '001', 'RECURSOS ORDINARIOS', '01');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('002', '002', 'SEM RELACIONAMENTO', NULL);
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390390500', '3.3.90.39.05');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390300100', '3.3.90.30.01');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390301300', '3.3.90.30.13');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390362700', '3.3.90.36.27');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390360100', '3.3.90.36.01');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3390359900', '3.3.90.35.99');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('4490610100', '4.4.90.61.01');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3190110100', '3.1.90.11.01');
INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3391390100', '3.3.91.39.01');
INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('12345-6', '001', '111', 1, '001', '001');
INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('98765-4', '104', '111', 2, '001', '001');
INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('CAIXA', '000', '111', 1, '001', '001');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) VALUES ('12345-6', 1, '111110200', '001', '001');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) VALUES ('12345-6', 2, '111110200', '002', '002');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) VALUES ('98765-4', 1, '111110200', '001', '001');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE, VINGRUPO, VINCODIGO) VALUES ('CAIXA', 1, '111110100', '001', '001');
)";

// Solution text that every Liquidacao log row in these tests is expected to carry. The messages
// below name commitment 00101 on sheet 10, which every single-commitment setup uses, and their
// trailing space is part of the expected text.
const QString kSolucaoLiquidacao = QStringLiteral(u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO");
const QString kErroSerie = QStringLiteral(u"INFORME A SÉRIE DA NOTA FISCAL PARA O EMPENHO/FICHA - [00101/10] ");
const QString kErroFolha
    = QStringLiteral("INFORME O AGRUPAMENTO DA FOLHA DE PAGAMENTO PARA O EMPENHO/FICHA - [00101/10] ");
// Builds the missing-invoice message for one element, which is the fourth group of the TCE code:
// catec 3390390500 maps to 3.3.90.39.05, so that case expects "39".
QString erroNota(const char* elemento)
{
    return QStringLiteral(u"INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - [00101/10/%1] ")
        .arg(QLatin1String(elemento));
}

// Fixed fields are given at their width; a text is padded to it.
QString campos(std::initializer_list<std::pair<QString, int>> fields)
{
    // Concatenates the fields into one fixed-width record. leftJustified keeps a longer string
    // whole, so an expected value wider than its field would shift every later field; the
    // EXPECT_LE reports that instead.
    QString record;
    for (const auto& [value, width] : fields) {
        EXPECT_LE(value.size(), width) << value.toStdString();
        record += value.leftJustified(width, u' ');
    }
    return record;
}

// Record of Liquidacao.txt for liquidation 1 of commitment 00101 (entity 1), 1.000,50
// on 15/03/2016.
struct LiquidacaoEsperada {
    // The defaults describe liquidation 1 of 1.000,50 with no invoice: number, series and date are
    // blank and the grouping is ten zeros. Aggregate initialisation fills members from the left,
    // so {"123", "A", "10032016"} sets only the invoice fields and {{}, {}, {}, "0000000012"} sets
    // only the grouping.
    QString nota, serie, data, folha = QStringLiteral("0000000000");
    QString numsub = QStringLiteral("0000001"), valor = QStringLiteral("0000000001000,50");

    // The widths add up to 6+4+5+7+7+8+15+12+8+16+10+6 = 104, the width that records() checks for
    // Liquidacao.txt.
    QString record() const
    {
        return campos({{"002010", 6}, {"2016", 4}, {"20101", 5}, {"0000101", 7}, {numsub, 7}, {"15032016", 8},
                       {nota, 15}, {serie, 12}, {data, 8}, {valor, 16}, {folha, 10}, {"000000", 6}});
    }
};

// Record of Pagamentos.txt for liquidation 1 of commitment 00101.
QString pagamento(const char* data, const char* valor, const char* conta, const char* cheque,
                  const char* vinculo = "01")
{
    // The widths add up to 112, and every line of Pagamentos.txt is checked against that. The
    // default vinculo "01" is the VINCODIGO_TCE of linkage 001/001, which every DESCON_DETALHE row
    // except 12345-6/2 points to.
    return campos({{"002010", 6}, {"2016", 4}, {"20101", 5}, {"0000101", 7}, {"0000001", 7}, {data, 8},
                   {valor, 16}, {conta, 12}, {cheque, 6}, {"00000000000", 11}, {"000", 3}, {"000000", 6},
                   {"000000000000", 12}, {vinculo, 2}, {"1", 1}, {"000000", 6}});
}

// One RATEIO_PAGAMENTO row. cheque is a QVariant so that a null CHEQN differs from an empty one:
// the Pagamentos cases expect no record for null and cheque 000000 for "".
struct Rateio {
    const char* conta;
    int contad;
    QVariant cheque;
    double valor;
    QDate data;
};

// Each test runs once per schema file named by the parameter. ws is built from options() during
// construction, so GetParam() is read before SetUp loads kCenario into that workspace.
class Liquidation : public ::testing::TestWithParam<const char*> {
protected:
    static ExportWorkspace::Options options()
    {
        ExportWorkspace::Options o;
        o.schema = QString::fromLatin1(GetParam());
        return o;
    }

    void SetUp() override { ws.executeScript(QString::fromUtf8(kCenario)); }

    // Inserts a commitment of 5000 for supplier 501 with linkage 001/001; its issue date defaults
    // to 1 March 2016. pkemp is the key that liquidacao, nota, rateio and retencao attach to, and
    // ficha picks the sheet, which fixes the entity and unit.
    void despesa(int pkemp, int ficha, const QString& nempg, const QString& catec, QDate datae = {2016, 3, 1})
    {
        ws.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CATEC, VINGRUPO, "
                                  "VINCODIGO) VALUES (?, ?, ?, ?, 5000, 501, ?, '001', '001')"),
                   {pkemp, ficha, nempg, datae, catec});
    }
    // A non-null numsuba marks the row as a reversal of that liquidation. In EstornoLiquidacao,
    // the row with numsub 2 and numsuba 1 is expected as liquidation 0000001 reversed by 0000002.
    // folha fills TCMCE_TIPOFOLHA and is null unless a case gives it.
    void liquidacao(int pkemp, int numsub, QDate data, double valor, const QVariant& folha = {},
                    const QVariant& numsuba = {})
    {
        ws.execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DTLAN, VALOR, TCMCE_TIPOFOLHA) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {pkemp, numsub, numsuba, data, valor, folha});
    }
    // Invoice of one liquidation. Number, series and date are QVariants so that cases can leave
    // any of them null.
    void nota(int pkemp, int numsub, const QVariant& numero, const QVariant& serie, const QVariant& data)
    {
        ws.execute(QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN) VALUES (?, ?, ?, ?, ?)"),
                   {pkemp, numsub, numero, serie, data});
    }
    // IDs come from rateioId, which the script builder of GroupedPaymentTotalsEqualThePerRowQuery
    // also increments, so they stay unique within a test.
    void rateio(int pkemp, const QString& nempg, const QVariant& numsub, const Rateio& r)
    {
        ws.execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, CHEQN, VALOR, "
                                  "DTLAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {++rateioId, pkemp, nempg, numsub, QLatin1String(r.conta), r.contad, r.cheque, r.valor, r.data});
    }
    // Withholding on revenue sheet ficha for a commitment. numsub may be null, and the date
    // defaults to 10 March.
    void retencao(int ficha, int pkemp, const QVariant& numsub, double valor, QDate data = {2016, 3, 10})
    {
        ws.execute(QStringLiteral("INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, VAREC, DTLAN) VALUES (?, ?, ?, ?, ?)"),
                   {ficha, pkemp, numsub, valor, data});
    }
    // Empties only the tables the cases fill and keeps the kCenario reference data, so a
    // table-driven test can rebuild each case on the same fixture. RECDIS is included because each
    // Retencao case inserts revenue sheet 900 again.
    void clear()
    {
        for (const char* table : {"DESPES", "DESSUB", "NOTA", "RATEIO_PAGAMENTO", "RECEIT", "RECDIS"})
            ws.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }

    // One generator on a run of March; the log and statuses of the last call.
    void run(void (ExportRun::*generator)(), bool consolidado = false)
    {
        // A fresh observer makes errors and changed reflect only this call. The month is always 3,
        // and consolidado decides whether entity 3 of unit 2011 is included.
        observer = RecordingObserver{};
        ws.runGenerator(observer, 3, generator, consolidado);
    }

    // The records of a file, sorted where the query gives no order.
    QStringList records(const char* file, int width, bool sorted = true) const
    {
        // Reads the file written by the last run.
        QStringList lines = ws.readLines(QStringLiteral("2010032016") + QLatin1String(file));
        // Every line must have the layout's width, for example 104 for Liquidacao.txt. Sorting
        // makes the comparison independent of the generator's row order.
        for (const QString& line : lines)
            EXPECT_EQ(line.size(), width) << line.toStdString();
        if (sorted)
            lines.sort();
        return lines;
    }

    // Last status reported for the file, or a default FileStatus when none was reported.
    FileStatus finalStatus() const { return observer.changed.isEmpty() ? FileStatus{} : observer.changed.last(); }

    void expectLog(int seq, const QString& tipo, const QString& id, const QString& erro, const QString& solucao) const
    {
        // Exactly one log row is required even where several checks fail. ASSERT_EQ returns only
        // from this helper, not from the calling test.
        ASSERT_EQ(observer.errors.size(), 1);
        const ErrorLogRow& row = observer.errors.first();
        EXPECT_EQ(row.seq, seq);
        EXPECT_EQ(row.tipo, tipo);
        EXPECT_EQ(row.id, id);
        EXPECT_EQ(row.erro, erro);
        EXPECT_EQ(row.solucao, solucao);
    }

    // A file with incorrect data: all its records were written, then it was removed.
    void expectDiscarded(const char* file, qint64 records) const
    {
        // The file must be gone while its status still counts the records written before removal.
        EXPECT_FALSE(ws.outputFiles().contains(QStringLiteral("2010032016") + QLatin1String(file)));
        EXPECT_EQ(finalStatus().state, FileState::DadosIncorretos);
        EXPECT_EQ(finalStatus().lines, records);
    }

    // One workspace per test instance, built for the schema given by the parameter.
    ExportWorkspace ws{options()};
    RecordingObserver observer;
    int rateioId = 0;
};

// ------------------------------------------------------------ Liquidacao.txt

TEST_P(Liquidation, LiquidacaoInvoiceAndPayrollRules)
{
    const QString semNota;   // number, series and date blank
    // Each case names an element code and optionally an invoice or a grouping code, and either the
    // exact record expected or the message of the single log row.
    const struct {
        const char* name;
        const char* catec;
        QVariant nota;   // null: no invoice row
        QVariant serie;
        QVariant dataNota;
        QVariant folha;
        LiquidacaoEsperada record;
        QString erro;    // empty: no log row
    } cases[] = {
        {"invoice with series", "3390390500", "123", "A", QDate(2016, 3, 10), {},
         {"000000000000123", "A", "10032016"}, {}},
        {"invoice of zeros for element 39", "3390390500", "000-00", "A", QDate(2016, 3, 10), {},
         {}, erroNota("39")},
        {"invoice of zeros where none is needed", "3390300100", "0000", "A", QDate(2016, 3, 10), {}, {}, {}},
        {"number without series", "3390300100", "NF 123", {}, QDate(2016, 3, 10), {},
         {"000000000000123", "", "10032016"}, kErroSerie},
        {"blank series", "3390300100", "45", "   ", QDate(2016, 3, 10), {},
         {"000000000000045", "", "10032016"}, kErroSerie},
        {"invoice without date", "3390300100", "45", "1", {}, {}, {"000000000000045", "1", "30121899"}, {}},
        {"number longer than the field keeps its left part", "3390300100", "1234567890123456789", "U",
         QDate(2016, 3, 1), {}, {"123456789012345", "U", "01032016"}, {}},
        {"element 36 sub-element 27 needs an invoice", "3390362700", {}, {}, {}, {}, {}, erroNota("36")},
        {"element 36 sub-element 01 does not", "3390360100", {}, {}, {}, {}, {}, {}},
        {"element 30 sub-element 13 needs an invoice", "3390301300", {}, {}, {}, {}, {}, erroNota("30")},
        {"element 35 sub-element 99 needs an invoice", "3390359900", {}, {}, {}, {}, {}, erroNota("35")},
        {"element 61 needs an invoice", "4490610100", {}, {}, {}, {}, {}, erroNota("61")},
        {"3.1.90.11 without grouping code", "3190110100", {}, {}, {}, "  ", {}, kErroFolha},
        {"3.1.90.11 with grouping code 12", "3190110100", {}, {}, {}, "12",
         {{}, {}, {}, QStringLiteral("0000000012")}, {}},
        {"modality 91 without grouping code", "3391390100", "77", "B", QDate(2016, 3, 10), {},
         {"000000000000077", "B", "10032016"}, kErroFolha},
    };
    // Each case rebuilds commitment 00101 on sheet 10 with its own element code, one liquidation
    // of 1.000,50 on 15/03 and at most one invoice. "NF 123" is expected as 000000000000123:
    // non-digits are dropped and the number is zero-filled to 15 places. Nineteen digits keep
    // their left 15. A null invoice date is expected as 30121899. "0000" on element 30.01 passes
    // with blank invoice fields, while "000-00" on element 39 counts as no invoice.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        despesa(1, 10, QStringLiteral("00101"), QLatin1String(c.catec));
        liquidacao(1, 1, QDate(2016, 3, 15), 1000.5, c.folha);
        if (!c.nota.isNull())
            nota(1, 1, c.nota, c.serie, c.dataNota);

        run(&ExportRun::Liquidacao);
        // An empty erro selects the success path: one exact record, no log row and the file kept.
        if (c.erro.isEmpty()) {
            EXPECT_EQ(records("Liquidacao.txt", 104), QStringList{c.record.record()});
            EXPECT_TRUE(observer.errors.isEmpty());
            EXPECT_EQ(finalStatus().state, FileState::GeradoComSucesso);
        } else {
            expectLog(16, QStringLiteral("LIQUIDACAO"), QStringLiteral("00101"), c.erro, kSolucaoLiquidacao);
            // The one record of the case was written before the file was discarded.
            expectDiscarded("Liquidacao.txt", 1);
        }
    }
}

// Liquidation 1 has an invoice without series, liquidation 2 has none, and modality 91 lacks the
// grouping code for both. Only the series message is expected, and both records were written
// before the file was dropped.
TEST_P(Liquidation, LiquidacaoThreeFailedChecksOfACommitmentGiveOneLogRow)
{
    // Modality 91 and element 39: a grouping code and an invoice are both needed.
    despesa(1, 10, QStringLiteral("00101"), QStringLiteral("3391390100"));
    liquidacao(1, 1, QDate(2016, 3, 15), 600);
    nota(1, 1, QStringLiteral("123"), QVariant(), QDate(2016, 3, 15));   // no series
    liquidacao(1, 2, QDate(2016, 3, 20), 400);                           // no invoice
    run(&ExportRun::Liquidacao);
    expectLog(16, QStringLiteral("LIQUIDACAO"), QStringLiteral("00101"), kErroSerie, kSolucaoLiquidacao);
    expectDiscarded("Liquidacao.txt", 2);
}

// Liquidation 1 has two invoices and is expected once per invoice. The February liquidation, the
// reversal, extra-budget sheet 13 and sheet 14 (BALCO 321110100) give no record. Entity 3 on sheet
// 12 appears only in the consolidated run.
TEST_P(Liquidation, LiquidacaoOfTheMonthAndUnitOnePerInvoice)
{
    despesa(1, 10, QStringLiteral("00101"), QStringLiteral("3390300100"));
    liquidacao(1, 1, QDate(2016, 3, 15), 1000.5);
    nota(1, 1, QStringLiteral("11"), QStringLiteral("A"), QDate(2016, 3, 14));
    nota(1, 1, QStringLiteral("12"), QStringLiteral("A"), QDate(2016, 3, 15));
    liquidacao(1, 2, QDate(2016, 2, 29), 10);        // February
    liquidacao(1, 3, QDate(2016, 3, 16), -10, {}, 1); // a reversal
    despesa(2, 11, QStringLiteral("00201"), QStringLiteral("3390300100"));   // entity 2, same unit code
    liquidacao(2, 1, QDate(2016, 3, 31), 20);
    despesa(3, 12, QStringLiteral("00301"), QStringLiteral("3390300100"));   // entity 3, unit 2011
    liquidacao(3, 1, QDate(2016, 3, 10), 30);
    despesa(4, 13, QStringLiteral("00401"), QStringLiteral("3390300100"));   // extra-budget
    liquidacao(4, 1, QDate(2016, 3, 10), 40);
    despesa(5, 14, QStringLiteral("00501"), QStringLiteral("3390300100"));   // prior-year payables
    liquidacao(5, 1, QDate(2016, 3, 10), 50);

    // Same liquidation and value, one record per invoice, differing only in number and date.
    LiquidacaoEsperada nota11{"000000000000011", "A", "14032016"};
    LiquidacaoEsperada nota12{"000000000000012", "A", "15032016"};
    // Entity 2 prints budget unit 20102 from sheet 11. Without an invoice, its 35 places of
    // number, series and date (15+12+8) are blank.
    const QString entidade2 = campos({{"002010", 6}, {"2016", 4}, {"20102", 5}, {"0000201", 7}, {"0000001", 7},
                                      {"31032016", 8}, {"", 35}, {"0000000000020,00", 16}, {"0000000000", 10},
                                      {"000000", 6}});
    run(&ExportRun::Liquidacao);
    QStringList expected{nota11.record(), nota12.record(), entidade2};
    expected.sort();
    EXPECT_EQ(records("Liquidacao.txt", 104), expected);

    // The consolidated run adds only entity 3's record, under unit 002011 and budget unit 10101.
    // The extra-budget sheet and the BALCO 3211 sheet stay out here too.
    run(&ExportRun::Liquidacao, true);
    expected << campos({{"002011", 6}, {"2016", 4}, {"10101", 5}, {"0000301", 7}, {"0000001", 7}, {"10032016", 8},
                        {"", 35}, {"0000000000030,00", 16}, {"0000000000", 10}, {"000000", 6}});
    expected.sort();
    EXPECT_EQ(records("Liquidacao.txt", 104), expected);
}

// ----------------------------------------------------- EstornoLiquidacao.txt

TEST_P(Liquidation, EstornoLiquidacaoOfTheMonth)
{
    // Only the March reversal of a February liquidation is expected. Its value is printed positive
    // (300,25), and the text field is padded to 120 places. The widths add up to 186. The April
    // reversal and the reversal on sheet 14 give nothing.
    despesa(1, 10, QStringLiteral("00101"), QStringLiteral("3390300100"), QDate(2016, 2, 1));
    liquidacao(1, 1, QDate(2016, 2, 10), 1000);
    liquidacao(1, 2, QDate(2016, 3, 20), -300.25, {}, 1);
    liquidacao(1, 3, QDate(2016, 4, 1), -100, {}, 1);   // April
    despesa(2, 14, QStringLiteral("00102"), QStringLiteral("3390300100"));   // prior-year payables
    liquidacao(2, 1, QDate(2016, 3, 1), 100);
    liquidacao(2, 2, QDate(2016, 3, 2), -100, {}, 1);

    run(&ExportRun::EstornoLiquidacao);
    EXPECT_EQ(records("EstornoLiquidacao.txt", 186),
              QStringList{campos({{"002010", 6}, {"2016", 4}, {"20101", 5}, {"0000101", 7}, {"0000001", 7},
                                  {"0000002", 7}, {"20032016", 8}, {"NADA INFORMADO", 120},
                                  {"0000000000300,25", 16}, {"000000", 6}})});
    EXPECT_TRUE(observer.errors.isEmpty());
}

// ------------------------------------------------------------ Pagamentos.txt

TEST_P(Liquidation, PagamentosRecordsCarryTheMonthTotal)
{
    // Every record carries the month's paid total of the liquidation, not its own split. For
    // example, 70 on 10/03 and 30,55 on 20/03 both show 100,55. Account 12345-6 prints as
    // 000000123456, CAIXA as zeros, and cheque 7 as 000007. A DESCONTO split counts in the 100,00
    // total but gets no record of its own. A February payment of 100 reversed by -100 in March
    // leaves no record.
    const QDate dia10(2016, 3, 10);
    const struct {
        const char* name;
        QList<Rateio> rateios;
        QStringList records;
    } cases[] = {
        {"payment of 100,00 over two cheques of one account",
         {{"12345-6", 1, "101", 60, dia10}, {"12345-6", 1, "102", 40, dia10}},
         {pagamento("10032016", "0000000000100,00", "000000123456", "000101"),
          pagamento("10032016", "0000000000100,00", "000000123456", "000102")}},
        {"cash account", {{"CAIXA", 1, "7", 100, dia10}},
         {pagamento("10032016", "0000000000100,00", "000000000000", "000007")}},
        {"liquidation paid on two dates",
         {{"12345-6", 1, "201", 70, dia10}, {"12345-6", 1, "202", 30.55, QDate(2016, 3, 20)}},
         {pagamento("10032016", "0000000000100,55", "000000123456", "000201"),
          pagamento("20032016", "0000000000100,55", "000000123456", "000202")}},
        {"withheld part counts in the total", {{"12345-6", 1, "301", 90, dia10}, {"12345-6", 1, "DESCONTO", 10, dia10}},
         {pagamento("10032016", "0000000000100,00", "000000123456", "000301")}},
        {"payment without cheque number", {{"98765-4", 1, "", 100, dia10}},
         {pagamento("10032016", "0000000000100,00", "000000987654", "000000")}},
        {"payment without cheque", {{"98765-4", 1, QVariant(), 100, dia10}}, {}},
        {"reversal of a payment of February",
         {{"12345-6", 1, "9", 100, QDate(2016, 2, 20)}, {"12345-6", 1, "9", -100, QDate(2016, 3, 1)}}, {}},
    };
    // Each case starts from an empty commitment 00101 and attaches its splits to liquidation 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        despesa(1, 10, QStringLiteral("00101"), QStringLiteral("3390300100"));
        for (const Rateio& r : c.rateios)
            rateio(1, QStringLiteral("00101"), 1, r);
        run(&ExportRun::Pagamentos);
        EXPECT_EQ(records("Pagamentos.txt", 112), c.records);
        EXPECT_TRUE(observer.errors.isEmpty());
        // An empty expected list is tied to the NenhumaInformacao status, and any record to
        // success.
        EXPECT_EQ(finalStatus().state,
                  c.records.isEmpty() ? FileState::NenhumaInformacao : FileState::GeradoComSucesso);
    }
}

// The split uses detail 2 of account 12345-6, whose linkage 002/002 has a null VINCODIGO_TCE. That
// yields one log row and a discarded file holding one record.
TEST_P(Liquidation, PagamentosWithoutLinkageCodeIsLogged)
{
    despesa(1, 10, QStringLiteral("00101"), QStringLiteral("3390300100"));
    rateio(1, QStringLiteral("00101"), 1, {"12345-6", 2, "101", 100, QDate(2016, 3, 10)});
    run(&ExportRun::Pagamentos);
    expectLog(17, QStringLiteral("PAGAMENTOS"), QStringLiteral("EMPENHO: 00101"),
              QStringLiteral(u"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"),
              QStringLiteral(u"INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS "
                             u"VINCULOS DE APLICAÇÃO\""));
    expectDiscarded("Pagamentos.txt", 1);
}

// The paid value of a payment row as the per-row query gives it: the month's total
// for the row's unit, commitment number, liquidation and entity.
double totalPorLinha(db::Transaction& tr, const QString& filtroEmpresa, const db::ResultSet& row)
{
    // Sums the positive March splits joined through commitment, sheet, account detail and linkage,
    // leaving out extra-budget sheets. filtroEmpresa comes before the key conditions. A null
    // UNIDADE or NUMSUB never satisfies "= ?", so such keys total 0 through COALESCE.
    db::ResultSet rs = tr.query(
        QStringLiteral("SELECT DISTINCT COALESCE(SUM(A.VALOR), 0) AS VALOR FROM RATEIO_PAGAMENTO A "
                       "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                       "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                       "INNER JOIN DESCON_DETALHE E ON E.CONTA = A.CONTA AND E.CONTAD = A.CONTAD "
                       "INNER JOIN VINCODIGO G ON G.VINGRUPO = E.VINGRUPO AND G.VINCODIGO = E.VINCODIGO "
                       "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
                       "WHERE (A.DTLAN >= '01.03.2016' AND A.DTLAN <= '31.03.2016') AND (C.EXTRA = 'N') "
                       "AND (A.VALOR > 0)")
            + filtroEmpresa
            + QStringLiteral(" AND (T.CODAUDESP = ?) AND (A.NEMPG = ?) AND (A.NUMSUB = ?) AND (C.EMPRESA = ?)"),
        {row.value("UNIDADE").variant(), row.value("NEMPG").variant(), row.value("NUMSUB").variant(),
         row.value("EMPRESA").variant()});
    // An aggregate without GROUP BY returns one row, so next() is not checked.
    rs.next();
    return rs.value("VALOR").asDouble();
}

TEST_P(Liquidation, GroupedPaymentTotalsEqualThePerRowQuery)
{
    // The same commitment number in two entities of one budget unit and in two units,
    // a unit without audit code, several accounts, details and cheques, other months,
    // reversals, withheld amounts, extra-budget sheets and a split without liquidation
    // number. One script: a statement per row would take seconds here.
    QString script;
    // Appends one INSERT per split. numsub is spliced unquoted, so "NULL" becomes an SQL null
    // while other values stay numeric. The cheque is always quoted, so "" stays an empty string.
    // The value gets two decimals, for example 10.1*3 as 30.30.
    const auto rateioSql = [&](int pkemp, const char* nempg, const char* numsub, const char* conta, int contad,
                               const char* cheque, double valor, const char* data) {
        script += QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, CONTA, CONTAD, CHEQN, VALOR, "
                                 "DTLAN) VALUES (%1, %2, '%3', %4, '%5', %6, '%7', %8, '%9');\n")
                      .arg(++rateioId)
                      .arg(pkemp)
                      .arg(QLatin1String(nempg), QLatin1String(numsub), QLatin1String(conta))
                      .arg(contad)
                      .arg(QLatin1String(cheque))
                      .arg(valor, 0, 'f', 2)
                      .arg(QLatin1String(data));
    };
    // pkemp runs from 1 to 12: two commitment numbers on each of six sheets. Traced for pkemp 1
    // (sheet 10, 00101), liquidation 1 in March sums 10.10+5.05+3.33+1.01+2.50+0.75 = 22.74; the
    // -4 fails VALOR > 0. Liquidation 2 has only February and April rows, and liquidation 3 gets
    // 0.01*pkemp.
    int pkemp = 0;
    for (const char* ficha : {"10", "11", "12", "13", "15", "16"}) {
        for (const char* nempg : {"00101", "00102"}) {
            ++pkemp;
            script += QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CATEC) "
                                     "VALUES (%1, %2, '%3', '2016-03-01', 5000, 501, '3390300100');\n")
                          .arg(pkemp)
                          .arg(QLatin1String(ficha), QLatin1String(nempg));
            // Scaling by pkemp gives each commitment a different total, so a total credited to the
            // wrong key would not match.
            rateioSql(pkemp, nempg, "1", "12345-6", 1, "101", 10.1 * pkemp, "2016-03-01");
            rateioSql(pkemp, nempg, "1", "12345-6", 1, "102", 5.05, "2016-03-31");
            rateioSql(pkemp, nempg, "1", "98765-4", 1, "7", 3.33, "2016-03-15");
            rateioSql(pkemp, nempg, "1", "CAIXA", 1, "", 1.01, "2016-03-15");
            rateioSql(pkemp, nempg, "1", "12345-6", 2, "103", 2.5, "2016-03-16");
            rateioSql(pkemp, nempg, "1", "12345-6", 1, "DESCONTO", 0.75, "2016-03-01");
            rateioSql(pkemp, nempg, "1", "12345-6", 1, "101", -4, "2016-03-20");
            rateioSql(pkemp, nempg, "2", "12345-6", 1, "104", 100, "2016-02-29");
            rateioSql(pkemp, nempg, "2", "12345-6", 1, "105", 7.77, "2016-04-01");
            rateioSql(pkemp, nempg, "3", "98765-4", 1, "8", 0.01 * pkemp, "2016-03-02");
            rateioSql(pkemp, nempg, "NULL", "12345-6", 1, "106", 9, "2016-03-03");
        }
    }
    ws.executeScript(script);

    // The keys cover every split with no month or entity filter. Keys whose expected total is 0
    // (other entity, null unit or liquidation, other months, extra-budget) are therefore checked
    // as well.
    const QString chaves = QStringLiteral(
        "SELECT DISTINCT T.CODAUDESP AS UNIDADE, A.NEMPG, A.NUMSUB, C.EMPRESA FROM RATEIO_PAGAMENTO A "
        "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
        "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO");
    for (const bool consolidado : {false, true}) {
        SCOPED_TRACE(consolidado ? "consolidated" : "unit 2010");
        // Each mode prepares its own run, and both the grouped totals and the per-row queries read
        // through that run's transaction.
        std::unique_ptr<ExportRun> run = ws.preparedRun(observer, 3, {}, consolidado);
        const TotaisPagamentos totais(*run);

        db::Transaction& tr = run->leitura();
        db::ResultSet row = tr.query(chaves);
        int comTotal = 0;
        int semTotal = 0;
        while (row.next()) {
            SCOPED_TRACE((row.value("UNIDADE").asString() + u'/' + row.value("NEMPG").asString() + u'/'
                          + row.value("NUMSUB").asString() + u'/' + row.value("EMPRESA").asString())
                             .toStdString());
            // The "C" alias names DESDIS in the per-row query. The filter's text depends on
            // consolidado, so entity 3 has a total only in the consolidated run.
            const double esperado = totalPorLinha(tr, run->valores().filtroEmpresa(QStringLiteral("C")), row);
            EXPECT_DOUBLE_EQ(totais.total(row.value("UNIDADE"), row.value("NEMPG"), row.value("NUMSUB"),
                                          row.value("EMPRESA")),
                             esperado);
            // The conditional yields an lvalue, so exactly one of the two counters is incremented.
            ++(esperado > 0 ? comTotal : semTotal);
        }
        // Sheets 10, 11 and 16 (and 12 when consolidated), two numbers, liquidations 1
        // and 3; the rest has no total: February/April, null unit or number, extra.
        EXPECT_EQ(comTotal, consolidado ? 16 : 12);
        // Makes sure keys with no total were actually checked.
        EXPECT_GT(semTotal, 0);
        // Closes the reading before the next mode prepares a new run.
        run->endReading();
    }
}

// ------------------------------------------------------ EstornoPagamento.txt

TEST_P(Liquidation, EstornoPagamentoSumsTheReversalsOfADate)
{
    // The -30 on account 12345-6 and the -20 on CAIXA, both of 15/03, are expected summed into one
    // record of 50,00 for that date. The positive 80, the April -5 and the sheet 14 reversal give
    // nothing. The widths add up to 181.
    despesa(1, 10, QStringLiteral("00101"), QStringLiteral("3390300100"), QDate(2016, 2, 10));
    rateio(1, QStringLiteral("00101"), 1, {"12345-6", 1, "101", 80, QDate(2016, 3, 1)});
    rateio(1, QStringLiteral("00101"), 1, {"12345-6", 1, "101", -30, QDate(2016, 3, 15)});
    rateio(1, QStringLiteral("00101"), 1, {"CAIXA", 1, "102", -20, QDate(2016, 3, 15)});
    rateio(1, QStringLiteral("00101"), 1, {"12345-6", 1, "101", -5, QDate(2016, 4, 1)});
    despesa(2, 14, QStringLiteral("00102"), QStringLiteral("3390300100"));   // prior-year payables
    rateio(2, QStringLiteral("00102"), 1, {"12345-6", 1, "103", -40, QDate(2016, 3, 15)});

    run(&ExportRun::EstornoPagamento);
    EXPECT_EQ(records("EstornoPagamento.txt", 181),
              QStringList{campos({{"002010", 6}, {"2016", 4}, {"20101", 5}, {"0000101", 7}, {"0000001", 7},
                                  {"15032016", 8}, {"NADA INFORMADO", 120}, {"S", 1}, {"0000000000050,00", 16},
                                  {"1", 1}, {"000000", 6}})});
    EXPECT_TRUE(observer.errors.isEmpty());
}

// -------------------------------------------------------------- Retencao.txt

QString retencaoEsperada(const char* numsub, const char* valor, const char* tipo)
{
    // The widths add up to 6+4+5+7+7+16+1+1+6 = 53, the width that records() checks for
    // Retencao.txt.
    return campos({{"002010", 6}, {"2016", 4}, {"20101", 5}, {"0000101", 7}, {numsub, 7}, {valor, 16}, {tipo, 1},
                   {"1", 1}, {"000000", 6}});
}

// The cases expect code 1112 with INSS to give type 2, code 1113 to give 1 whatever the flags, and
// code 1210 to give 4. Otherwise INSS gives 3 ahead of IRRF, IRRF gives 2 ahead of PREV, PREV
// gives 4, and no flag gives 5.
TEST_P(Liquidation, RetencaoTypeFollowsTheRevenueCodeFirst)
{
    const struct {
        const char* name;
        const char* codre;
        const char* inss;
        const char* irrf;
        const char* prev;
        const char* tipo;
    } cases[] = {
        {"INSS-flagged revenue of code 1112", "1112.04.31", "S", nullptr, nullptr, "2"},
        {"code 1113 whatever the flags", "1113.05.01", "S", "S", "S", "1"},
        {"code 1210", "1210.29.01", nullptr, "S", nullptr, "4"},
        {"INSS flag", "1720.01.01", "S", "S", nullptr, "3"},
        {"IRRF flag", "1720.01.02", "N", "S", "S", "2"},
        {"PREV flag", "1720.01.03", nullptr, nullptr, "S", "4"},
        {"no rule", "1720.01.04", "N", "N", "N", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        despesa(1, 10, QStringLiteral("00101"), QStringLiteral("3390300100"));
        // A null pointer becomes a null column, so an unset flag is distinct from 'N'.
        const auto flag = [](const char* f) { return f ? QVariant(QLatin1String(f)) : QVariant(); };
        ws.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, INSS, IRRF, PREV, EXTRA) "
                                  "VALUES (900, 1, ?, ?, ?, ?, 'S')"),
                   {QLatin1String(c.codre), flag(c.inss), flag(c.irrf), flag(c.prev)});
        // One withholding of 12,50 on liquidation 1, dated by default within March.
        retencao(900, 1, 1, 12.5);
        run(&ExportRun::Retencao);
        EXPECT_EQ(records("Retencao.txt", 53), QStringList{retencaoEsperada("0000001", "0000000000012,50", c.tipo)});
    }
}

TEST_P(Liquidation, RetencaoSumsPerLiquidationAndType)
{
    // Sheet 900 (code 1720 with INSS, type 3) receives 10 and 5.25, summed to 15,25. Sheet 901
    // (code 1113, type 1) gets its own 3,00 line for the same liquidation because the type
    // differs. The withholding without a liquidation gets a separate 7,00 line. The April row and
    // the one on extra-budget commitment 2 are dropped.
    despesa(1, 10, QStringLiteral("00101"), QStringLiteral("3390300100"));
    despesa(2, 13, QStringLiteral("00102"), QStringLiteral("3390300100"));   // extra-budget
    ws.executeScript(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, INSS, EXTRA) VALUES (900, 1, '1720.01.01', 'S', 'S');\n"
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (901, 1, '1113.05.01', 'S');\n"));
    retencao(900, 1, 1, 10);
    retencao(900, 1, 1, 5.25);
    retencao(901, 1, 1, 3);
    retencao(900, 1, QVariant(), 7);                    // without liquidation number
    retencao(900, 1, 2, 1, QDate(2016, 4, 1));           // April
    retencao(900, 2, 1, 2);

    run(&ExportRun::Retencao);
    // Ordered by entity, unit, commitment and liquidation; a null liquidation first.
    const QStringList lines = records("Retencao.txt", 53, false);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], retencaoEsperada("0000001", "0000000000007,00", "3"));
    QStringList outros = lines.mid(1);
    outros.sort();
    EXPECT_EQ(outros, (QStringList{retencaoEsperada("0000001", "0000000000003,00", "1"),
                                   retencaoEsperada("0000001", "0000000000015,25", "3")}));
}

// The suffixes are chosen by index because the schema file names contain dots, which gtest does
// not allow in parameter names.
INSTANTIATE_TEST_SUITE_P(Schemas, Liquidation, ::testing::Values("vora_schema.sql", "vora_schema_char.sql"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "Plain" : "CharTimestamp");
                         });

} // namespace
