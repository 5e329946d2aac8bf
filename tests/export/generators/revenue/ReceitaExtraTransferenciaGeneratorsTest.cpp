// Month totals of March 2016 (items 21 to 25): budget revenue, extra-budget revenue
// and expense, transfers received and granted. Unit 2010 holds entities 1 (city hall)
// and 2 (fund); entity 3 (chamber, TIPO 2) is unit 2011 and entity 4 unit 2012. Both
// the plain schema and the CHAR/TIMESTAMP/DOUBLE one of converted databases.
// Expected records are written out field by field from the layouts; the files have
// no order, so records are compared sorted.

#include "support/ExportWorkspace.h"

#include <gtest/gtest.h>

namespace {

// Runs five month-total generators against one seeded scenario and compares each produced file,
// record by record, with records built by the helper functions below. Every test goes through
// RevenueTransfer::run. It resets the observer, builds an ExportRun from the workspace, applies an
// Execucao to the settings, prepares the run, calls one generator and ends reading. records and
// expectFile then read the file under the prefix captured in run and check the observer. The suite
// is instantiated once per schema script, so each expectation must hold on both.
const char* const kCenario = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (4, 'INSTITUTO DE PREVIDENCIA', 2012, 3);

INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1721.01.02.00', 'COTA-PARTE DO FPM', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1722.01.01.00', 'COTA-PARTE DO ICMS', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (101, 1, '1112.02.00.00', '1112020000', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (102, 1, '1721.01.02.00', '1721010200', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (103, 1, '9510.17.21.01', '9721010200', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (104, 2, '1325.01.00.00', '1325010000', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (105, 3, '1112.02.00.00', '1112020000', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (106, 1, '1722.01.01.00', '1722010100', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (107, 1, '9510.17.22.01', '9722010100', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (108, 1, '9530.11.00.00', '9711.1200.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (109, 1, '1325.02.00.00', '1325020000', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (111, 2, '1112.02.00.00', '1112020000', 'N');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE)
  VALUES (102, '9510.1721.01.02.00', '1721.01.02.00', '9721010200');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE)
  VALUES (106, '9510.1722.01.01.00', '1722.01.01.00', '9722010100');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (101, 1000.00, '2016-03-01');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (101, 234.56, '2016-03-31');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (101, 500.00, '2016-02-29');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (101, 700.00, '2016-04-01');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (111, 100.00, '2016-03-15');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (102, 5000.00, '2016-03-10');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, FICHADEDUZ) VALUES (103, -1000.00, '2016-03-10', 102);
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (104, -50.25, '2016-03-20');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (105, 300.00, '2016-03-05');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (106, 800.00, '2016-03-10');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN, FICHADEDUZ) VALUES (107, -160.00, '2016-03-10', 106);
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (108, 10.00, '2016-03-10');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (109, 40.00, '2016-03-10');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (109, -40.00, '2016-03-11');

INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (1, 1, 'INSS RETIDO', '321401', '218810101');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (1, 2, 'INSS RETIDO', '321401', '218810101');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (1, 3, 'INSS RETIDO', '321401', '218810101');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (2, 1, 'CAUCOES', '321501', '218810400');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (3, 1, 'RESTOS A PAGAR', '321101', '631100000');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (5, 1, 'DEPOSITOS', '323701', '218810900');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, BALCO_TCE) VALUES (6, 1, 'CONSIGNACOES', '321601', '218810500');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (201, 1, 'S', '321401', 1);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA, BALCO_TCE) VALUES (202, 1, 'S', '321501', 2, '218810499');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (203, 2, 'S', '321401', 1);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (204, 1, 'S', '321101', 3);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (205, 1, 'S', '323701', 5);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (206, 1, 'S', '321601', 6);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (207, 3, 'S', '321401', 1);
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (201, 100.00, '2016-03-02');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (201, 50.50, '2016-03-31');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (201, 99.00, '2016-02-10');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (202, -30.00, '2016-03-02');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (203, 20.00, '2016-03-02');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (204, 11.00, '2016-03-02');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (205, 12.00, '2016-03-02');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (206, 40.00, '2016-03-02');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (206, -40.00, '2016-03-03');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (207, 13.00, '2016-03-02');

INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (301, 1, 'S', '321401', 1);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (302, 1, 'S', '321101', 3);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (303, 1, 'S', '323701', 5);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA, BALCO_TCE) VALUES (304, 1, 'S', '321501', 2, '218810499');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (305, 3, 'S', '321401', 1);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (306, 1, 'S', '321601', 6);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (307, 1, 'N', '321401', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (1, 301, '00001');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (3, 303, '00003');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (4, 304, '00004');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (5, 305, '00005');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (6, 306, '00006');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (7, 307, '00007');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, VALOR, DTLAN) VALUES (1, 1, 150.00, '2016-03-03');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, VALOR, DTLAN) VALUES (2, 1, 50.00, '2016-03-31');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, VALOR, DTLAN) VALUES (3, 1, 70.00, '2016-04-01');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, VALOR, DTLAN) VALUES (4, 3, 15.00, '2016-03-03');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, VALOR, DTLAN) VALUES (5, 4, -20.00, '2016-03-03');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, VALOR, DTLAN) VALUES (6, 5, 16.00, '2016-03-03');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, VALOR, DTLAN) VALUES (7, 6, 75.00, '2016-03-03');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, VALOR, DTLAN) VALUES (8, 6, -75.00, '2016-03-04');
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, VALOR, DTLAN) VALUES (9, 7, 17.00, '2016-03-03');

INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA) VALUES ('1001', '001', '311201', 1);
INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA) VALUES ('2001', '001', '311201', 2);
INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA) VALUES ('3001', '001', '311201', 3);
INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA) VALUES ('4001', '001', '311201', 4);
INSERT INTO TRANSFENTIDADE VALUES (1, 3, '1001', '3001', 500.00, '2016-03-05');
INSERT INTO TRANSFENTIDADE VALUES (1, 3, '1001', '3001', -100.00, '2016-03-06');
INSERT INTO TRANSFENTIDADE VALUES (3, 1, '3001', '1001', 250.00, '2016-03-10');
INSERT INTO TRANSFENTIDADE VALUES (3, 1, '3001', '1001', 50.00, '2016-03-31');
INSERT INTO TRANSFENTIDADE VALUES (3, 1, '3001', '1001', 60.00, '2016-02-29');
INSERT INTO TRANSFENTIDADE VALUES (3, 2, '3001', '2001', -40.00, '2016-03-10');
INSERT INTO TRANSFENTIDADE VALUES (1, 2, '1001', '2001', 999.00, '2016-03-10');
INSERT INTO TRANSFENTIDADE VALUES (3, 4, '3001', '4001', 70.00, '2016-03-10');
)";

// ReceitaOrcamentaria.txt: unit, revenue code, type, unsigned amount, month, marker.
QString receita(const char* unidade, const char* codigo, const char* tipo, const char* valor)
{
    // The fields are 6 + 10 + 1 + 16 characters, plus the fixed 12-character tail holding the
    // month and marker, for the 45 characters checked against ReceitaOrcamentaria records. Each
    // argument must already be padded to its field width.
    return QLatin1String(unidade) + QLatin1String(codigo) + QLatin1String(tipo) + QLatin1String(valor)
        + QStringLiteral("032016000000");
}

// ReceitaExtra.txt and DespesaExtra.txt: unit, account zero-filled to 25, sign,
// signed amount, month, marker.
QString extra(const char* unidade, const char* conta, const char* sinal, const char* valor)
{
    // QString::arg with a positive width of 25 pads on the left, so account 218810101 becomes
    // sixteen zeros followed by it. With 6 + 25 + 1 + 16 + 12 characters each record is 60 long.
    return QLatin1String(unidade) + QStringLiteral("%1").arg(QLatin1String(conta), 25, QLatin1Char('0'))
        + QLatin1String(sinal) + QLatin1String(valor) + QStringLiteral("032016000000");
}

// TransfRecebida.txt and TransfConcedida.txt: unit, the other unit, type, amount, marker.
QString transferencia(const char* unidade, const char* outra, const char* tipo, const char* valor)
{
    // 6 + 6 + 1 + 16 characters plus the six-character marker give the 35 checked for both
    // transfer files. This layout has no month field.
    return QLatin1String(unidade) + QLatin1String(outra) + QLatin1String(tipo) + QLatin1String(valor)
        + QStringLiteral("000000");
}

// These are the settings a run overrides, defaulting to unit 2010, entity 1, unit-only and month
// 3. Tests change them with designated initializers, which must follow this member order.
struct Execucao {
    QString unidade = QStringLiteral("2010");
    QString empresa = QStringLiteral("1");
    bool consolidado = false;
    int mes = 3;
};

class RevenueTransfer : public ::testing::TestWithParam<const char*> {
protected:
    // This is called from the initializer of ws, so the schema script named by the suite parameter
    // is chosen when the fixture is built. That happens before SetUp runs the scenario against it.
    static ExportWorkspace::Options options()
    {
        ExportWorkspace::Options o;
        o.schema = QString::fromLatin1(GetParam());
        return o;
    }

    // The scenario is loaded once per test. Tests that add or update rows do so on top of it, and
    // their changes end with the test.
    void SetUp() override { ws.executeScript(QString::fromUtf8(kCenario)); }

    // One generator; the statuses and log of this call replace those of the last.
    void run(void (ExportRun::*generator)(), const Execucao& e = {})
    {
        // The observer is cleared first, so statuses and errors checked after a run come only from
        // this generator.
        observer = RecordingObserver{};
        ExportRun export_(ws.dm(), observer);
        ExportSettings s = ws.settings(e.mes);
        s.unidade = e.unidade;
        s.empresa = e.empresa;
        s.consolidado = e.consolidado;
        export_.setSettings(s);
        export_.prepare();
        // The prefix is read from the prepared run and kept in the fixture, because export_ is
        // destroyed at the end of this method and records() still needs the prefix to find the
        // file.
        prefixo = export_.valores().PREFIXO();
        (export_.*generator)();
        export_.endReading();
    }

    // The file's records, sorted, each checked for the layout's width.
    QStringList records(const QString& file, int width) const
    {
        // Each line's width is checked with EXPECT rather than ASSERT. A width mismatch is
        // therefore reported while the records are still returned, and the content comparison also
        // runs.
        QStringList lines = ws.readLines(prefixo + file);
        for (const QString& line : lines)
            EXPECT_EQ(line.size(), width) << line.toStdString();
        lines.sort();
        return lines;
    }

    void expectFile(const QString& file, int width, QStringList expected) const
    {
        // The expected list is sorted here and records() sorts the file, so the comparison does
        // not depend on the order records were written in.
        expected.sort();
        // Comparing the joined strings, rather than the lists, prints both files whole when they
        // differ.
        EXPECT_EQ(records(file, width).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        // The ASSERT stops the check before last() is called on an empty list when the generator
        // reported no status.
        ASSERT_FALSE(observer.changed.isEmpty());
        EXPECT_EQ(observer.changed.last().state, FileState::GeradoComSucesso);
        EXPECT_TRUE(observer.errors.isEmpty());
    }

    // The schema is passed in at construction, so every helper below works on the parameter's
    // schema.
    ExportWorkspace ws{options()};
    RecordingObserver observer;
    QString prefixo;
};

const QString kReceita = QStringLiteral("ReceitaOrcamentaria.txt");
const QString kReceitaExtra = QStringLiteral("ReceitaExtra.txt");
const QString kDespesaExtra = QStringLiteral("DespesaExtra.txt");
const QString kRecebida = QStringLiteral("TransfRecebida.txt");
const QString kConcedida = QStringLiteral("TransfConcedida.txt");

// ------------------------------------------------------- month totals of the first three files

TEST_P(RevenueTransfer, TotalsOfTheUnitAndOfAllEntities)
{
    // Each entry holds one generator's expected records for unit 2010 and the single record that
    // consolidation adds. For ReceitaOrcamentaria, sheet 101 gives 1000,00 + 234,56 in March, with
    // February's 500 and April's 700 outside the month. Sheet 111 of entity 2 adds 100,00, for
    // 1334,56. Sheet 109 nets 40 - 40 = 0 and gives no record, and entity 3's sheet 105 gives the
    // 300,00 of unit 2011.
    const struct {
        void (ExportRun::*generator)();
        QString file;
        int width;
        QStringList unidade;   // unit 2010
        QString consolidado;   // what "Exportar Dados Consolidados" adds: entity 3
    } cases[] = {
        {&ExportRun::ReceitaOrcamentaria, kReceita, 45,
         {
             // two entities of the unit, one code: one total; the month only
             receita("002010", "1112020000", "1", "0000000001334,56"),
             receita("002010", "1721010200", "1", "0000000005000,00"),
             // a deduction of a valid 9510 revenue, through the second select only
             receita("002010", "9721010200", "3", "0000000001000,00"),
             // a negative total: type 2, the amount without its sign
             receita("002010", "1325010000", "2", "0000000000050,25"),
             // its deduction is left out: the revenue code is not valid
             receita("002010", "1722010100", "1", "0000000000800,00"),
             // a code beginning with 9 is a deduction whatever its sign; points dropped
             receita("002010", "9711120000", "3", "0000000000010,00"),
         },
         receita("002011", "1112020000", "1", "0000000000300,00")},
        {&ExportRun::ReceitaExtra, kReceitaExtra, 60,
         {
             // the item's account for a sheet without its own; both entities of the unit summed
             extra("002010", "218810101", "1", "0000000000170,50"),
             // the sheet's own account; a negative total is signed
             extra("002010", "218810499", "2", "-000000000030,00"),
             // 3211 and 3237 sheets are left out, and so is a total of zero
         },
         extra("002011", "218810101", "1", "0000000000013,00")},
        {&ExportRun::DespesaExtra, kDespesaExtra, 60,
         {
             extra("002010", "218810101", "1", "0000000000200,00"),
             extra("002010", "218810499", "2", "-000000000020,00"),
             // 3237 sheets, budget sheets and a total of zero are left out
         },
         extra("002011", "218810101", "1", "0000000000016,00")},
    };
    // Each generator runs twice on the same data: unit 2010 alone, then consolidated, where the
    // expected list is the unit's records plus entity 3's. In ReceitaExtra, sheet 201 gives 100,00
    // + 50,50, with February's 99 left out, and sheet 203 adds 20,00, making 170,50. In
    // DespesaExtra, commitment 1 pays 150 + 50, with April's 70 left out, making 200,00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        run(c.generator);
        expectFile(c.file, c.width, c.unidade);
        // {.consolidado = true} keeps unit 2010, entity 1 and month 3 from the Execucao defaults.
        run(c.generator, {.consolidado = true});
        expectFile(c.file, c.width, c.unidade + QStringList{c.consolidado});
    }
}

// ------------------------------------------------------- ReceitaOrcamentaria.txt

TEST_P(RevenueTransfer, ReceitaOrcamentariaRowOfBothSelectsIsWrittenOnce)
{
    // A revenue of the month whose court code and total are those of the deduction.
    ws.executeScript(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (110, 2, '9600.00.00.00', '9721010200', 'N');\n"
        "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (110, -1000.00, '2016-03-20');\n"));
    // Sheet 110 of entity 2 adds -1000,00 under court code 9721010200. That gives the same unit,
    // code, type and amount as the deduction of sheet 103, so both selects yield an identical row.
    run(&ExportRun::ReceitaOrcamentaria);
    const QStringList lines = records(kReceita, 45);
    // filter matches unit and code together as a substring, so only records of unit 2010 with code
    // 9721010200 are counted.
    EXPECT_EQ(lines.filter(QStringLiteral("0020109721010200")).size(), 1) << lines.join(u'\n').toStdString();

    // Different totals are two rows of the UNION.
    ws.execute(QStringLiteral("UPDATE RECEIT SET VAREC = -999.99 WHERE FICHA = 110"));
    run(&ExportRun::ReceitaOrcamentaria);
    // The totals now differ, 999,99 against 1000,00, so both rows stay. The expected list is
    // written already sorted because this comparison does not sort it.
    EXPECT_EQ(records(kReceita, 45).filter(QStringLiteral("0020109721010200")).join(u'\n').toStdString(),
              (QStringList{receita("002010", "9721010200", "3", "0000000000999,99"),
                           receita("002010", "9721010200", "3", "0000000001000,00")}.join(u'\n').toStdString()));
}

TEST_P(RevenueTransfer, ReceitaOrcamentariaUnitCodeOfSevenDigitsIsADataError)
{
    const struct {
        int codaudesp;
        bool aceito;
    } cases[] = {{201002, true}, {1234567, false}};
    // The accepted code must run first. The refused case deletes every March revenue outside
    // entity 2, which would leave the accepted case without the sheets it expects.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codaudesp);
        // The bound value sets entity 2's code; both cases still ask for unit 201002.
        ws.execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = ? WHERE EMPRESA = 2"), {c.codaudesp});
        // A run refuses a unit code of seven digits before it starts; a consolidated run
        // still meets the entity's code in its rows, here the only revenue of the month.
        if (!c.aceito)
            ws.execute(QStringLiteral("DELETE FROM RECEIT WHERE FICHA IN (SELECT FICHA FROM RECDIS WHERE EMPRESA <> 2)"));
        // The accepted case is a unit run of entity 2, in which sheet 111 gives 100,00 and sheet
        // 104's -50,25 is written as type 2 without its sign.
        run(&ExportRun::ReceitaOrcamentaria, {.unidade = QStringLiteral("201002"), .empresa = QStringLiteral("2"),
                                              .consolidado = !c.aceito});
        if (c.aceito) {
            expectFile(kReceita, 45, {receita("201002", "1112020000", "1", "0000000000100,00"),
                                      receita("201002", "1325010000", "2", "0000000000050,25")});
            continue;
        }
        // Both rows of the unit fail; the log keeps one row for the code, and no
        // record of 46 characters is ever written.
        ASSERT_EQ(observer.errors.size(), 1);
        const ErrorLogRow& row = observer.errors.first();
        // The sequence is the ReceitaOrcamentaria item, and the id carries the offending
        // seven-digit code.
        EXPECT_EQ(row.seq, 21);
        EXPECT_EQ(row.status, QStringLiteral("E"));
        EXPECT_EQ(row.tipo, QStringLiteral("RECEITA ORCAMENTARIA"));
        EXPECT_EQ(row.id, QStringLiteral("1234567"));
        EXPECT_EQ(row.erro, QStringLiteral("CODIGO DA UNIDADE GESTORA COM MAIS DE 6 DIGITOS"));
        EXPECT_EQ(row.solucao, QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, "
                                              ">RELACIONAMENTO DAS ENTIDADES CONTABEIS"));
        const FileStatus& final = observer.changed.last();
        EXPECT_EQ(final.state, FileState::DadosIncorretos);
        // Zero lines were counted, and the test then expects that the output file does not exist
        // at all.
        EXPECT_EQ(final.lines, 0);
        EXPECT_FALSE(ws.outputFiles().contains(prefixo + kReceita));
    }
}

// ------------------------------------------------------- DespesaExtra.txt

TEST_P(RevenueTransfer, DespesaExtraPriorYearPaymentAccountByCommitment)
{
    // Each case sets the old nature code, court-order kind and debit and credit accounts of
    // commitment 2, and names the account its payment must be reported under. In most cases that
    // is the credit account. The exceptions are the E court order of element 91, reported under
    // 113510800, and element 30 with a debit on 1156 or a credit outside group 2, reported under
    // 213110199.
    const struct {
        const char* name;
        const char* catecAnt;
        const char* precatorio;
        const char* debito;
        const char* credito;
        const char* conta;
    } cases[] = {
        {"element 21", "3.3.90.21.00", nullptr, "631100000", "631200000", "631200000"},
        {"element 22", "3.3.90.22.00", nullptr, "631100000", "213110101", "213110101"},
        {"element 71", "4.6.90.71.00", nullptr, "631100000", "631200000", "631200000"},
        {"court order of element 91, E", "3.3.90.91.00", "E", "631100000", "213110401", "113510800"},
        {"court order of element 91, O", "3.3.90.91.00", "O", "631100000", "631200000", "631200000"},
        {"element 91 of no kind, credit of group 2", "3.3.90.91.00", nullptr, "631100000", "213110103", "213110103"},
        {"debit on 1156", "3.3.90.30.00", nullptr, "115610100", "213110101", "213110199"},
        {"credit outside group 2", "3.3.90.30.00", nullptr, "631100000", "631200000", "213110199"},
        {"credit of group 2", "3.3.90.30.00", nullptr, "631100000", "213110102", "213110102"},
        {"old nature code too short for an element", "339030", nullptr, "631100000", "213110104", "213110104"},
    };
    // Commitment 2 links sheet 302, whose BALCO is 321101, to a March payment of 321,00. The
    // scenario alone gives that sheet no commitment, so it produced no record before this insert.
    ws.executeScript(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (2, 302, '00002');\n"
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, VALOR, DTLAN) VALUES (10, 2, 321.00, '2016-03-15');\n"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null pointer in the table becomes a null QVariant, so PRECATORIO is stored as NULL
        // rather than as an empty string.
        ws.execute(QStringLiteral("UPDATE DESPES SET CATEC_ANT = ?, PRECATORIO = ?, BALCO_DEBITO = ?, "
                                  "BALCO_CREDITO = ? WHERE PKEMP = 2"),
                   {QLatin1String(c.catecAnt), c.precatorio ? QVariant(QLatin1String(c.precatorio)) : QVariant(),
                    QLatin1String(c.debito),
                    QLatin1String(c.credito)});
        run(&ExportRun::DespesaExtra);
        // The two records of the base scenario are the same in every case. Only the third record's
        // account varies, always with sign 1 and 321,00.
        expectFile(kDespesaExtra, 60, {extra("002010", "218810101", "1", "0000000000200,00"),
                                       extra("002010", "218810499", "2", "-000000000020,00"),
                                       extra("002010", c.conta, "1", "0000000000321,00")});
    }
}

// ------------------------------------------------------- TransfRecebida.txt, TransfConcedida.txt

TEST_P(RevenueTransfer, TransfersBetweenUnitsOfTheMonth)
{
    // For unit 2010, entity 3 sent entity 1 250 + 50 in March, with February's 60 left out, making
    // the 300,00 of type 9. Entity 3 also sent entity 2 -40,00, which stays a separate type 8
    // record. Entity 1 sent entity 3 500 - 100 = 400,00, and its 999,00 to entity 2 stays inside
    // the unit. For unit 2011 the same movements appear from the other side, plus 70,00 to entity
    // 4 of unit 2012.
    const struct {
        Execucao execucao;
        QStringList recebidas;
        QStringList concedidas;
    } cases[] = {
        // Transfers inside unit 2010 (entity 1 to 2) appear in neither file.
        {{},
         {transferencia("002010", "002011", "9", "0000000000300,00"),
          transferencia("002010", "002011", "8", "-000000000040,00")},
         // to an entity of TIPO 2: type 1 even for the negative one, summed with the other
         {transferencia("002010", "002011", "1", "0000000000400,00")}},
        // The consolidated flag does not widen the selection.
        {{.consolidado = true},
         {transferencia("002010", "002011", "9", "0000000000300,00"),
          transferencia("002010", "002011", "8", "-000000000040,00")},
         {transferencia("002010", "002011", "1", "0000000000400,00")}},
        {{.unidade = QStringLiteral("2011"), .empresa = QStringLiteral("3")},
         {transferencia("002011", "002010", "1", "0000000000400,00")},
         {transferencia("002011", "002010", "9", "0000000000300,00"),
          transferencia("002011", "002010", "8", "-000000000040,00"),
          transferencia("002011", "002012", "9", "0000000000070,00")}},
    };
    // Each case runs both generators in turn, TransfRecebida and then TransfConcedida, and run()
    // gives each a fresh observer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.execucao.unidade.toStdString() + (c.execucao.consolidado ? " consolidated" : ""));
        run(&ExportRun::TransfRecebida, c.execucao);
        expectFile(kRecebida, 35, c.recebidas);
        run(&ExportRun::TransfConcedida, c.execucao);
        expectFile(kConcedida, 35, c.concedidas);
    }
}

// ------------------------------------------------------- all five

TEST_P(RevenueTransfer, MonthWithoutMovementGivesNoInformation)
{
    // This pairs each generator with the file it writes, so one loop covers all five.
    const std::pair<void (ExportRun::*)(), QString> generators[] = {
        {&ExportRun::ReceitaOrcamentaria, kReceita}, {&ExportRun::ReceitaExtra, kReceitaExtra},
        {&ExportRun::DespesaExtra, kDespesaExtra},   {&ExportRun::TransfRecebida, kRecebida},
        {&ExportRun::TransfConcedida, kConcedida},
    };
    for (const auto& [generator, file] : generators) {
        SCOPED_TRACE(file.toStdString());
        // The scenario has no movement dated in month 5; all other settings keep their defaults.
        run(generator, {.mes = 5});
        // The width of 0 is never checked, because no record is expected.
        EXPECT_TRUE(records(file, 0).isEmpty());
        ASSERT_FALSE(observer.changed.isEmpty());
        EXPECT_EQ(observer.changed.last().state, FileState::NenhumaInformacao);
        EXPECT_TRUE(observer.errors.isEmpty());
    }
}

// Each parameter is a schema script that options() passes to ExportWorkspace, so every test runs
// once on the plain schema and once on the CHAR one.
INSTANTIATE_TEST_SUITE_P(Schemas, RevenueTransfer, ::testing::Values("vora_schema.sql", "vora_schema_char.sql"));

} // namespace
