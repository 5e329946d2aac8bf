// Data of annex V (expense detail up to a month) and of annexes VI and VII (the
// extra-budget ledger of a period, summed and posting by posting) on small scenarios.

#include "reports/TFAnexoExtra.h"
#include "reports/TFAnexoExtraDetalhes.h"
#include "reports/TFAnexoQDD.h"
#include "support/ExportWorkspace.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Four actions, one of each kind (TIPO 1 project, 2 activity, 3 and 4 special
// operations), an extra-budget sheet of entity 1 and a sheet of entity 3.
const char* const kDespesas = R"(
INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER EXECUTIVO');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '020', '01', '0202001', 'GABINETE');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1001', 'CONSTRUCAO DE ESCOLA', '1');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'MANUTENCAO DO GABINETE', '2');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('0001', 'AMORTIZACAO DA DIVIDA', '3');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('0002', 'SENTENCAS JUDICIAIS', '4');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30.01', 'COMBUSTIVEIS');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, PROJATIV, CFPRO, PODER, ORGAO, UNIDADE)
  VALUES (1, 1, '0202001', 'N', '1001', '12.361.0003.1001', '02', '020', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, PROJATIV, CFPRO, PODER, ORGAO, UNIDADE)
  VALUES (2, 1, '0202001', 'N', '2001', '04.122.0002.2001', '02', '020', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, PROJATIV, CFPRO, PODER, ORGAO, UNIDADE)
  VALUES (3, 1, '0202001', 'N', '0001', '28.843.0000.0001', '02', '020', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, PROJATIV, CFPRO, PODER, ORGAO, UNIDADE)
  VALUES (4, 1, '0202001', 'N', '0002', '28.846.0000.0002', '02', '020', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, PROJATIV, CFPRO, PODER, ORGAO, UNIDADE)
  VALUES (5, 1, '0202001', 'S', '2001', '04.122.0002.2001', '02', '020', '01');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, PROJATIV, CFPRO, PODER, ORGAO, UNIDADE)
  VALUES (6, 3, '0202001', 'N', '2001', '04.122.0002.2001', '02', '020', '01');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (1, 1, '2016-01-10', 100, '3.3.90.30.01');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (2, 1, '2016-03-31', 50, '3.3.90.30.01');
INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, DATAE, VADEM, CATEC) VALUES (3, 2, 1, '2016-03-31', -20, '3.3.90.30.01');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (4, 1, '2016-04-01', 1000, '3.3.90.30.01');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (5, 2, '2016-02-01', 7, '3.3.90.30.01');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (6, 3, '2016-02-01', 8, '3.3.90.30.01');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (7, 4, '2016-02-01', 9, '3.3.90.30.01');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (8, 5, '2016-02-01', 500, '3.3.90.30.01');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (9, 6, '2016-02-01', 60, '3.3.90.30.01');
)";

// Entity 1: INSS withheld (opening 100, 10 received in February, 20 and 30 in March,
// 40 paid in March) and guarantees without movement; entity 3: INSS withheld, 5
// received in March.
const char* const kRazao = R"(
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, SALDOINICIAL) VALUES (1, 1, 'INSS RETIDO', '321401', 100);
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, SALDOINICIAL) VALUES (2, 1, 'CAUCOES', '321501', 0);
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO, SALDOINICIAL) VALUES (1, 3, 'INSS RETIDO', '321401', 0);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (50, 1, 'S', 1);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (51, 3, 'S', 1);
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (50, 10, '2016-02-10');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (50, 20, '2016-03-05');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (50, 30, '2016-03-10');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (51, 5, '2016-03-11');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (60, 1, 'S', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (1, 60, '00001', '2016-03-15', 40);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, VALOR, DTLAN, EMPRESA) VALUES (1, 1, 40, '2016-03-15', 1);
)";

QString texto(const ReportData& dados, int row, const char* campo)
{
    // Trimmed text of a column, so blank padding in the database does not affect comparisons.
    return dados.value(row, QString::fromLatin1(campo)).asTrimmed();
}

double valor(const ReportData& dados, int row, const char* campo)
{
    return dados.value(row, QString::fromLatin1(campo)).asDouble();
}

// The rows an annex prints for a month or period and an entity (0: consolidated).
template <class Anexo>
ReportData dadosDo(Tdm& dm, int mes, const QDate& inicio, const QDate& fim, qint64 empresa)
{
    // The month and the period are both always set; a default QDate leaves that bound unset.
    AnexoParametros parametros;
    parametros.mes = mes;
    parametros.DtIni = inicio;
    parametros.DtFim = fim;
    // Entity 0 leaves the parameter at its default, which gives the consolidated report.
    if (empresa != 0)
        parametros.empresa = empresa;
    const AnexoImpressao impressao = Anexo(dm, parametros).Imprime();
    // With no report, an empty ReportData is returned, so the tests fail on row counts instead of
    // using a null report.
    return impressao.relatorio ? impressao.relatorio->data() : ReportData();
}

TEST(AnexoQDD, SumsTheMonthsUpToTheChosenOneIntoTheColumnOfTheActionKind)
{
    ExportWorkspace ws;
    ws.executeScript(QString::fromUtf8(kDespesas));
    // Annex V works by month, so the period dates are left empty.
    const auto qdd = [&ws](int mes, qint64 empresa) { return dadosDo<TFAnexoQDD>(ws.dm(), mes, {}, {}, empresa); };
    const ReportData dados = qdd(3, 1);
    // Sheet 1 committed 100 + 50 - 20 up to March (April left out); the extra-budget
    // sheet and entity 3's are not in the entity's detail.
    const struct {
        int ficha;
        double vadem;
        const char* coluna;
    } esperados[] = {{1, 130, "VAL_PROJETO"}, {2, 7, "VAL_ATIVIDADE"}, {3, 8, "VAL_OPESPECIAL"}, {4, 9, "VAL_OPESPECIAL"}};
    // One row per sheet is expected; the size check below catches any extra or missing sheet.
    std::map<int, int> linhaDaFicha;
    for (int row = 0; row < dados.rowCount(); ++row)
        linhaDaFicha[int(dados.value(row, QStringLiteral("FICHA")).asInt())] = row;
    ASSERT_EQ(linhaDaFicha.size(), std::size(esperados));
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.ficha);
        ASSERT_TRUE(linhaDaFicha.contains(e.ficha));
        const int row = linhaDaFicha[e.ficha];
        EXPECT_DOUBLE_EQ(valor(dados, row, "VADEM"), e.vadem);
        for (const char* coluna : {"VAL_PROJETO", "VAL_ATIVIDADE", "VAL_OPESPECIAL"}) {
            // Only the column of the action's kind holds the amount; the other two must be NULL,
            // not zero.
            if (qstrcmp(coluna, e.coluna) == 0)
                EXPECT_DOUBLE_EQ(valor(dados, row, coluna), e.vadem) << coluna;
            else
                EXPECT_TRUE(dados.value(row, QString::fromLatin1(coluna)).isNull()) << coluna;
        }
        EXPECT_EQ(texto(dados, row, "NPODER"), u"PODER EXECUTIVO");
        EXPECT_EQ(texto(dados, row, "LOCAL"), u"GABINETE");
        EXPECT_EQ(texto(dados, row, "CATEGORIA"), u"COMBUSTIVEIS");
    }
    // Ordered by classification (CFPRO) within the unit.
    EXPECT_EQ(dados.value(0, QStringLiteral("FICHA")).asInt(), 2);

    // Up to January only sheet 1's 100 exists; every other commitment is dated February or later.
    EXPECT_EQ(qdd(1, 1).rowCount(), 1);
    // Sheets 1 to 4 plus entity 3's sheet 6 make five rows; the extra-budget sheet 5 is still left
    // out.
    EXPECT_EQ(qdd(3, 0).rowCount(), 5);   // consolidated: entity 3's sheet too
}

class AnexoExtra : public ::testing::Test {
protected:
    void SetUp() override { ws.executeScript(QString::fromUtf8(kRazao)); }
    ExportWorkspace ws;
    // The period is March 1 to 31: February's receipt counts toward the opening balance, and all
    // other postings fall inside.
    const QDate ini{2016, 3, 1};
    const QDate fim{2016, 3, 31};
};

TEST_F(AnexoExtra, SumsTheLedgerOfThePeriodPerEntityAndItem)
{
    // Consolidated, so both entities' ledgers appear.
    const ReportData dados = dadosDo<TFAnexoExtra>(ws.dm(), 0, ini, fim, 0);
    using Linha = std::tuple<int, int, QString, double, double, double, double>;
    std::vector<Linha> linhas;
    for (int row = 0; row < dados.rowCount(); ++row)
        linhas.emplace_back(int(dados.value(row, QStringLiteral("EMPRESA")).asInt()),
                            int(dados.value(row, QStringLiteral("EXTRA")).asInt()), texto(dados, row, "DESCRICAO"),
                            valor(dados, row, "SALDO_INICIAL"), valor(dados, row, "CREDIT"), valor(dados, row, "DEBIT"),
                            valor(dados, row, "SALDO"));
    // Entity 1's INSS opens at 100 + 10 (February) = 110, takes 20 + 30 = 50 and pays 40, so it
    // closes at 120. CAUCOES is listed with zeros and comes before INSS RETIDO although its EXTRA
    // number is higher.
    const std::vector<Linha> esperadas{
        {1, 2, QStringLiteral("CAUCOES"), 0, 0, 0, 0},
        {1, 1, QStringLiteral("INSS RETIDO"), 110, 50, 40, 120},
        {3, 1, QStringLiteral("INSS RETIDO"), 0, 5, 0, 5},
    };
    EXPECT_EQ(linhas, esperadas);
    // The entity name is read from the first row, which is entity 1's.
    EXPECT_EQ(texto(dados, 0, "NOME"), u"PREFEITURA MUNICIPAL DE EXEMPLO");

    // For entity 3 alone, only its single ledger item remains.
    EXPECT_EQ(dadosDo<TFAnexoExtra>(ws.dm(), 0, ini, fim, 3).rowCount(), 1);
}

TEST_F(AnexoExtra, DetailsEveryPostingOfTheSameLedgerByAccountAndDate)
{
    // Entity 1 only: one opening row dated on the first day of the period, then each posting with
    // its own amount.
    const ReportData dados = dadosDo<TFAnexoExtraDetalhes>(ws.dm(), 0, ini, fim, 1);
    QStringList linhas;
    for (int row = 0; row < dados.rowCount(); ++row)
        linhas << QStringLiteral("%1 %2 %3 %4").arg(texto(dados, row, "BALCO"),
                                                    dados.value(row, QStringLiteral("DTLAN")).asDate().toString(u"dd/MM"),
                                                    texto(dados, row, "NOME"))
                      .arg(valor(dados, row, "SALDO"));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("321401 01/03 SALDO ANTERIOR 110"),
                                   QStringLiteral("321401 05/03 RECEITA EXTRAORCAMENTARIA 20"),
                                   QStringLiteral("321401 10/03 RECEITA EXTRAORCAMENTARIA 30"),
                                   QStringLiteral("321401 15/03 PAGAMENTO EMPENHO 00001 -40"),
                                   QStringLiteral("321501 01/03 SALDO ANTERIOR 0")}));
    EXPECT_EQ(texto(dados, 0, "NEMPRESA"), u"PREFEITURA MUNICIPAL DE EXEMPLO");
    EXPECT_EQ(texto(dados, 0, "TITCO"), u"INSS RETIDO");

    // Consolidated: by account, and within it one entity's postings after the other's
    // although their dates alternate.
    const ReportData todas = dadosDo<TFAnexoExtraDetalhes>(ws.dm(), 0, ini, fim, 0);
    QStringList ordem;
    for (int row = 0; row < todas.rowCount(); ++row)
        ordem << texto(todas, row, "BALCO") + QLatin1Char('/') + texto(todas, row, "EMPRESA");
    // Entity 1 has four rows (opening, two receipts, one payment), entity 3 has two (opening,
    // receipt) and CAUCOES has one opening row.
    EXPECT_EQ(ordem, (QStringList{u"321401/1"_s, u"321401/1"_s, u"321401/1"_s, u"321401/1"_s, u"321401/3"_s,
                                  u"321401/3"_s, u"321501/1"_s}));
}

} // namespace
