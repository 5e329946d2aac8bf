// Revenue forecast (item 11), budget updates (item 12) and decrees (item 13) of the
// seeded workspace: unit 2010 holds entity 1 (city hall) and entity 2 (fund); unit
// 2011 entity 3 (chamber). Expected records are written out field by field.

#include "support/ExportWorkspace.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Exercises the ReceitaPrevista, AtualizacaoOrcamentaria and Decretos generators on a seeded
// workspace with the scenario below added. Every test goes through AtualizacaoOrcamentaria::run.
// It first sets entity 1's TIPO from a Filtro, then takes a prepared ExportRun for a month, calls
// one generator and ends reading. records() then reads the file by its full name and sorts it.
// Expected records come from one helper per layout with this scenario's fixed fields written in,
// and budget movements are added per test through movimento.
const char* const kCenario = R"(
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP)
  VALUES ('02', '020', '01', '0201', 'SECRETARIA DE ADMINISTRACAO', 20101);
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('1112.02.00', 'IPTU', 'A', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('1721.01.02', 'FPM', 'A', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('1000.00.00', 'RECEITAS CORRENTES', 'S', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('9510.11.12', 'DEDUCAO FUNDEB', 'A', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('9510.99.99', 'DEDUCAO ANTIGA', 'A', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, ORCADA) VALUES (1, 1, '1112.02.00', '1112.02.00', 'N', 1000.50);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, ORCADA) VALUES (2, 2, '1112.02.00', '1112.02.00', 'N', 2000.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, ORCADA) VALUES (3, 3, '1112.02.00', '1112.02.00', 'N', 500.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, ORCADA) VALUES (4, 1, '1000.00.00', '10000000', 'N', 9999.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, ORCADA) VALUES (5, 1, '9510.11.12', '95101112', 'N', 777.00);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, ORCADA) VALUES (6, 1, '1721.01.02', '17210102', 'N', 0);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, ORCADA) VALUES (7, 1, '1721.01.02', NULL, 'N', 300.00);
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE, VALOR)
  VALUES (6, '9510.1721.01.02', '9510.11.12', '9517210102', 1234567.89);
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE, VALOR)
  VALUES (6, '9510.1721.01.99', '9510.99.99', '9517210199', 10.00);
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE, VALOR)
  VALUES (3, '9510.1112.02.00', '9510.11.12', '9511120200', 50.00);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE,
                    ELEMENTO, DOTAC)
  VALUES (10, 1, '0201', 'N', '04', '122', '0001', '2001', '3', '3', '90', '30', 10000.00);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE,
                    ELEMENTO, DOTAC)
  VALUES (11, 1, '0201', 'N', '04', '122', '0001', '2001', '3', '3', '90', '39', 0);
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE,
                    ELEMENTO, DOTAC)
  VALUES (12, 2, '0201', 'N', '10', '301', '0002', '2002', '4', '4', '90', '52', 5000.00);
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (7, '1234', '2016-03-10');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (8, NULL, '2016-03-15');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (12345, '12', '2016-03-31');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (9, '55', '2016-02-10');
INSERT INTO PARAMORC (LEI) VALUES ('1310');
)";

// consolidado is passed to the prepared run, while prefeitura only decides entity 1's TIPO in
// run().
struct Filtro {
    bool consolidado = false;
    bool prefeitura = true;   // entity 1 is the city hall
};

class AtualizacaoOrcamentaria : public ::testing::Test {
protected:
    void SetUp() override { ws.executeScript(QString::fromUtf8(kCenario)); }

    void run(void (ExportRun::*generator)(), int mes, Filtro filtro = {})
    {
        observer = RecordingObserver{};
        // Entity 1 is the city hall (type 1) or, for the other scenarios, a fund (type 3).
        ws.execute(QStringLiteral("UPDATE TABEMPRESA SET TIPO = ? WHERE EMPRESA = 1"), {filtro.prefeitura ? 1 : 3});
        std::unique_ptr<ExportRun> export_ = ws.preparedRun(observer, mes, {}, filtro.consolidado);
        ((*export_).*generator)();
        export_->endReading();
    }

    // The records of a produced file, sorted, each checked against the layout's length.
    QStringList records(const QString& file, int width) const
    {
        // There is no prefix here, because the file names passed in already carry unit, month and
        // year, as kAtualizacao shows.
        QStringList lines = ws.readLines(file);
        for (const QString& line : lines)
            EXPECT_EQ(line.size(), width) << line.toStdString();
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // This returns a default FileStatus when no status was reported, so callers can read the state
    // without an emptiness check.
    FileStatus finalStatus() const { return observer.changed.isEmpty() ? FileStatus{} : observer.changed.last(); }

    ExportWorkspace ws;
    RecordingObserver observer;
};

// The list is taken by value and returned sorted, so expected lists can be written in any order.
QStringList sorted(QStringList lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// ------------------------------------------------------------ ReceitaPrevista.txt

QString previsto(const char* unidade, const char* codigo, const char* valor)
{
    // 6 + 4 + 10 + 16 + 6 characters make the 42 checked below. leftJustified pads the code with
    // blanks, so an empty code becomes ten blanks.
    return QString::fromLatin1(unidade) + QStringLiteral("2016") + QString::fromLatin1(codigo).leftJustified(10)
        + QString::fromLatin1(valor) + QStringLiteral("000000");
}

// The initial forecast of the analytic revenues per unit and SAGRES code (synthetic,
// 9510 and zero forecasts left out; no code gives blanks); in January also the
// valid deductions, negative.
TEST_F(AtualizacaoOrcamentaria, ReceitaPrevista)
{
    // The valid deduction of sheet 6, 1234567,89, fills the 16-character amount with its minus
    // sign in front. The 10,00 deduction under invalid code 9510.99.99 appears in no case.
    const QString deducao = previsto("002010", "9517210102", "-000001234567,89");
    // Sheet 7 has a NULL court code, so its 300,00 is written with a blank code.
    const QString semCodigo = previsto("002010", "", "0000000000300,00");
    // The city hall case takes entities 1 and 3, one per unit. With entity 1 as a fund, unit 2010
    // sums entities 1 and 2, 1000,50 + 2000,00 = 3000,50, and consolidation adds entity 3 under
    // unit 2011 with its -50,00 deduction. Sheets 4 (synthetic), 5 (9510 code) and 6 (forecast 0)
    // give no record, though sheet 6's deduction does.
    const struct {
        const char* name;
        int mes;
        Filtro filtro;
        QStringList expected;
    } cases[] = {
        {"city hall: executive and legislative entities", 1, {},
         {previsto("002010", "11120200", "0000000001000,50"),
          previsto("002011", "11120200", "0000000000500,00"), previsto("002011", "9511120200", "-000000000050,00"),
          deducao, semCodigo}},
        {"the unit's entities", 1, {false, false},
         {previsto("002010", "11120200", "0000000003000,50"), deducao, semCodigo}},
        {"consolidated", 1, {true, false},
         {previsto("002010", "11120200", "0000000003000,50"), previsto("002011", "11120200", "0000000000500,00"),
          previsto("002011", "9511120200", "-000000000050,00"), deducao, semCodigo}},
        {"no deductions after January", 3, {false, false},
         {previsto("002010", "11120200", "0000000003000,50"), semCodigo}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(&ExportRun::ReceitaPrevista, c.mes, c.filtro);
        // The name is unit 2010, the month in two digits and the year, for example
        // 2010012016ReceitaPrevista.txt in January.
        const QString file = QStringLiteral("2010%1").arg(c.mes, 2, 10, QLatin1Char('0'))
            + QStringLiteral("2016ReceitaPrevista.txt");
        EXPECT_EQ(records(file, 42), sorted(c.expected));
        EXPECT_TRUE(observer.errors.isEmpty());
        EXPECT_EQ(finalStatus().state, FileState::GeradoComSucesso);
    }
}

// ------------------------------------------------------------ AtualizacaoOrcamentaria.txt

const QString kAtualizacao = QStringLiteral("2010032016AtualizacaoOrcamentaria.txt");

QString atualizacao(const char* elemento, const char* decreto, const char* tipo, const char* valor)
{
    // The fields are unit, year, TABUNIDADE code 20101, then appropriation 10 and 11's FUNCAO 04,
    // SUBFUNCAO 122, PROGRAMA 0001 and PROJATIV 2001. Six zeros follow, then decree, type,
    // CATEGORIA 3, GRUPO 3, MODALIDADE 90, element and amount, for 34 + 8 + 2 + 6 + 16 + 6 = 72
    // characters.
    return QStringLiteral("002010") + QStringLiteral("2016") + QStringLiteral("20101") + QStringLiteral("04")
        + QStringLiteral("122") + QStringLiteral("0001") + QStringLiteral("2001") + QStringLiteral("000000")
        + QString::fromLatin1(decreto) + QString::fromLatin1(tipo) + QStringLiteral("3") + QStringLiteral("3")
        + QStringLiteral("90") + QString::fromLatin1(elemento) + QString::fromLatin1(valor) + QStringLiteral("000000");
}

// This binds appropriation, date, decree, IE and amount positionally, in the order of the column
// list.
void movimento(ExportWorkspace& ws, int ficha, const QDate& data, int decreto, int ie, double valor)
{
    ws.execute(QStringLiteral("INSERT INTO DESALD (FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (?, ?, ?, ?, ?)"),
               {ficha, data, decreto, ie, valor});
}

// Appropriation 10 has an initial amount, 11 was opened during the year.
TEST_F(AtualizacaoOrcamentaria, UpdateTypeByKindAndInitialAmount)
{
    // Each row pairs a movement kind IE, an appropriation and a sign with the expected update
    // type; appropriation 10 has a DOTAC of 10000,00 and 11 has 0. IE 1 gives 04 on 10 and 08 on
    // 11 when positive, but 11 on either when negative. IE 5 gives 02 on both. IE 8 or 9 give 13
    // for a positive amount and 12 for a negative one.
    const struct {
        int ie;
        int ficha;
        double valor;
        const char* tipo;
    } cases[] = {
        {1, 10, 800.0, "04"},  {1, 10, -800.0, "11"}, {1, 11, 800.0, "08"}, {1, 11, -800.0, "11"},
        {2, 10, 800.0, "03"},  {2, 11, 800.0, "09"},  {3, 10, -500.0, "02"}, {3, 11, 500.0, "07"},
        {4, 10, 800.0, "01"},  {4, 11, 800.0, "06"},  {5, 10, 800.0, "02"},  {5, 11, 800.0, "02"},
        {8, 10, 100.0, "13"},  {9, 11, 100.0, "13"},  {9, 10, -200.0, "12"}, {8, 11, -200.0, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "IE " << c.ie << " ficha " << c.ficha << " valor " << c.valor);
        // Clearing DESALD leaves a single movement per run, so the file must hold exactly one
        // record.
        ws.execute(QStringLiteral("DELETE FROM DESALD"));
        movimento(ws, c.ficha, QDate(2016, 3, 10), 7, c.ie, c.valor);
        run(&ExportRun::AtualizacaoOrcamentaria, 3);
        // The amount goes without its sign.
        const QString valor = QStringLiteral("%1").arg(QString::number(std::abs(c.valor), 'f', 2).replace(u'.', u','),
                                                       16, QLatin1Char('0'));
        EXPECT_EQ(records(kAtualizacao, 72),
                  QStringList{atualizacao(c.ficha == 10 ? "30" : "39", "00072016", c.tipo, valor.toLatin1().constData())});
        EXPECT_TRUE(observer.errors.isEmpty());
    }
}

// Movements of one group are summed; a group that adds up to zero, movements of
// another month and the appropriations of the fund (outside the city hall's entity
// types) give no record.
TEST_F(AtualizacaoOrcamentaria, GroupsOfTheMonth)
{
    // Appropriation 10 gets 300,00 + 200,25 = 500,25 in March under decree 7, with February's
    // 1000,00 left out.
    movimento(ws, 10, QDate(2016, 3, 1), 7, 1, 300.0);
    movimento(ws, 10, QDate(2016, 3, 31), 7, 1, 200.25);
    movimento(ws, 10, QDate(2016, 2, 29), 7, 1, 1000.0);
    // On appropriation 11 under decree 8, IE 8 +100 and IE 9 -100 stay two records, types 13 and
    // 12. The IE 3 pair of -40 and +40 nets to zero and gives none.
    movimento(ws, 11, QDate(2016, 3, 15), 8, 8, 100.0);
    movimento(ws, 11, QDate(2016, 3, 16), 8, 9, -100.0);
    movimento(ws, 11, QDate(2016, 3, 16), 8, 3, -40.0);
    movimento(ws, 11, QDate(2016, 3, 17), 8, 3, 40.0);
    movimento(ws, 12, QDate(2016, 3, 17), 8, 1, 70.0);

    run(&ExportRun::AtualizacaoOrcamentaria, 3);
    EXPECT_EQ(records(kAtualizacao, 72), sorted({atualizacao("30", "00072016", "04", "0000000000500,25"),
                                                 atualizacao("39", "00082016", "13", "0000000000100,00"),
                                                 atualizacao("39", "00082016", "12", "0000000000100,00")}));
    EXPECT_EQ(finalStatus().state, FileState::GeradoComSucesso);
}

// A movement kind outside the table has no update type: logged, the file dropped.
TEST_F(AtualizacaoOrcamentaria, UnknownKindIsLogged)
{
    movimento(ws, 10, QDate(2016, 3, 10), 7, 1, 300.0);
    // The unknown IE 6 under decree 8 drops the whole file, even though decree 7's movement is
    // valid.
    movimento(ws, 10, QDate(2016, 3, 11), 8, 6, 250.0);
    run(&ExportRun::AtualizacaoOrcamentaria, 3);

    // The single logged row has sequence 12 and the decree number 8 as its id.
    EXPECT_EQ(observer.errors,
              (QList<ErrorLogRow>{{12, QStringLiteral("E"), QStringLiteral("ATUALIZACAO ORCAMENTARIA"), QStringLiteral("8"),
                                   QStringLiteral("TIPO DE ATUALIZACAO ORCAMENTARIA NAO PREVISTO (IE = 6)"),
                                   QStringLiteral("VERIFIQUE O LANCAMENTO DA ALTERACAO ORCAMENTARIA NO MODULO CONTAS")}}));
    EXPECT_EQ(finalStatus().state, FileState::DadosIncorretos);
    EXPECT_FALSE(ws.outputFiles().contains(kAtualizacao));
}

// ------------------------------------------------------------ DecretoseOficios.txt

const QString kDecretos = QStringLiteral("2010032016DecretoseOficios.txt");

QString decreto(const char* numero, const char* lei, const char* data)
{
    // 6 + 4 + 8 + 8 + 8 + 1 + 6 = 41 characters. Number, law and date are passed already formatted
    // to their eight-character fields, the date as day, month and year.
    return QStringLiteral("002010") + QStringLiteral("2016") + QString::fromLatin1(numero) + QString::fromLatin1(lei)
        + QString::fromLatin1(data) + QStringLiteral("1") + QStringLiteral("000000");
}

// Decree 7 under law 1234; decree 8 without a law of its own takes the budget law; a
// five-digit number pushes the year out on the right.
TEST_F(AtualizacaoOrcamentaria, DecretosOfTheMonth)
{
    // February's decree 9 has no record. Law 12 becomes 00122016, and decree 12345 with its year
    // keeps only the first eight characters, 12345201.
    run(&ExportRun::Decretos, 3);
    EXPECT_EQ(records(kDecretos, 41), sorted({decreto("00072016", "12342016", "10032016"),
                                              decreto("00082016", "13102016", "15032016"),
                                              decreto("12345201", "00122016", "31032016")}));
    EXPECT_TRUE(observer.errors.isEmpty());
}

TEST_F(AtualizacaoOrcamentaria, DecretoWithoutAnyLaw)
{
    // Without the budget-law parameter, decree 8 has neither a law of its own nor a default one.
    ws.execute(QStringLiteral("DELETE FROM PARAMORC"));
    run(&ExportRun::Decretos, 3);
    EXPECT_EQ(observer.errors,
              (QList<ErrorLogRow>{{14, QStringLiteral("E"), QStringLiteral("DECRETOS"), QStringLiteral("8"),
                                   QStringLiteral("NUMERO DA LEI INVALIDO"),
                                   QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO, "
                                                  "1-SUPLEMENTACAO")}}));
    // Every decree was written, then the file dropped.
    EXPECT_EQ(finalStatus().state, FileState::DadosIncorretos);
    // The three counted lines are the March decrees 7, 8 and 12345.
    EXPECT_EQ(finalStatus().lines, 3);
    EXPECT_FALSE(ws.outputFiles().contains(kDecretos));
}

} // namespace
