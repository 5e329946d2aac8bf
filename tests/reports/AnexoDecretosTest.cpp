// Annex VIII's data and texts on a small scenario: three decrees of March (one with two
// supplemented lines of 100,00 and 50,00), one of April outside the period.

#include "reports/TFAnexoDecretos.h"
#include "support/ExportWorkspace.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const char* const kCenario = R"(
UPDATE CADCLI SET PREN = 'MARIA DAS DORES', PRE = 'PREFEITA MUNICIPAL';
INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER EXECUTIVO');
INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '020', 'SECRETARIA DE ADMINISTRACAO');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '020', '01', '0202001', 'GABINETE');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0002', 'GESTAO');
INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'MANUTENCAO DO GABINETE', '2');
INSERT INTO TABACAO (PROJATIV, ACAO, NOME) VALUES ('2001', '0001', 'MANUTENCAO DO GABINETE');
INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME)
  VALUES ('3.3.90.30.00', '3', '3', '90', '30', '00', 'MATERIAL DE CONSUMO');
INSERT INTO FONGRUPO (FONGRUPO, NOME) VALUES ('1', 'RECURSOS DO TESOURO');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'RECURSOS ORDINARIOS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'RECURSOS ORDINARIOS');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, PROGRAMA, PROJATIV, ACAO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                    DESDOBRO, DOTAC, CREDITO, CFPRO, PODER, ORGAO, UNIDADE, FONGRUPO, VINGRUPO, VINCODIGO)
  VALUES (10, 1, '0202001', 'N', '0002', '2001', '0001', '3', '3', '90', '30', '00', 1000, 'OR', '04.122.0002.2001',
          '02', '020', '01', '1', '001', '001');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, PROGRAMA, PROJATIV, ACAO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                    DESDOBRO, DOTAC, CREDITO, CFPRO, PODER, ORGAO, UNIDADE, FONGRUPO, VINGRUPO, VINCODIGO)
  VALUES (11, 1, '0202001', 'N', '0002', '2001', '0001', '3', '3', '90', '30', '00', 0, 'EX', '04.122.0002.2001',
          '02', '020', '01', '1', '001', '001');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, PROGRAMA, PROJATIV, ACAO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                    DESDOBRO, DOTAC, CREDITO, CFPRO, PODER, ORGAO, UNIDADE)
  VALUES (12, 3, '0202001', 'N', '0002', '2001', '0001', '3', '3', '90', '39', '00', 0, 'ES', '04.122.0002.2001',
          '02', '020', '01');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (1, '1310', '2016-03-08');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (2, '1401', '2016-03-20');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (3, NULL, '2016-03-31');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (4, '1310', '2016-04-01');
INSERT INTO DESALD (FICHA, DTLAN, DECRETO, IE, VALOR, NLANC) VALUES (10, '2016-03-08', 1, 1, 100, 1);
INSERT INTO DESALD (FICHA, DTLAN, DECRETO, IE, VALOR, NLANC) VALUES (11, '2016-03-08', 1, 1, 50, 2);
INSERT INTO DESALD (FICHA, DTLAN, DECRETO, IE, VALOR, NLANC) VALUES (12, '2016-03-08', 1, 3, -150, 3);
INSERT INTO DESALD (FICHA, DTLAN, DECRETO, IE, VALOR, NLANC) VALUES (11, '2016-03-20', 2, 2, 1234567.89, 1);
INSERT INTO DESALD (FICHA, DTLAN, DECRETO, IE, VALOR, NLANC) VALUES (10, '2016-03-20', 2, 3, -1234567.89, 2);
INSERT INTO DESALD (FICHA, DTLAN, DECRETO, IE, VALOR, NLANC) VALUES (12, '2016-03-31', 3, 4, 10, 1);
INSERT INTO DESALD (FICHA, DTLAN, DECRETO, IE, VALOR, NLANC) VALUES (10, '2016-04-01', 4, 1, 99, 1);
)";

class AnexoDecretos : public ::testing::Test {
protected:
    void SetUp() override { ws.executeScript(QString::fromUtf8(kCenario)); }

    TFAnexoDecretos marco() { return TFAnexoDecretos(ws.dm(), QDate(2016, 3, 1), QDate(2016, 3, 31)); }

    static std::map<int, double> totaisPorTipo(const TFAnexoDecretos::Decreto& d)
    {
        std::map<int, double> out;
        for (int row = 0; row < d.totaisPorTipo.rowCount(); ++row)
            out[d.totaisPorTipo.value(row, QStringLiteral("IE")).toInt()]
                = d.totaisPorTipo.value(row, QStringLiteral("TOTAL")).toDouble();
        return out;
    }

    ExportWorkspace ws;
};

TEST_F(AnexoDecretos, ListsTheDecreesOfThePeriodWithTheirOwnAmountAndCreditKind)
{
    const TFAnexoDecretos anexo = marco();
    ASSERT_EQ(anexo.decretos().size(), 3);
    const struct {
        int numdec;
        qint64 valor;
        const char* tipo;
        const char* importancia;
    } esperados[] = {
        {1, 15000, " suplementar ", "R$           150,00"},          // first line: DOTAC > 0
        {2, 123456789, " extraordinário ", "R$     1.234.567,89"},   // first line: CREDITO EX
        {3, 1000, " especial ", "R$            10,00"},
    };
    for (size_t i = 0; i < std::size(esperados); ++i) {
        const TFAnexoDecretos::Decreto& d = anexo.decretos()[qsizetype(i)];
        SCOPED_TRACE(d.numdec);
        EXPECT_EQ(d.numdec, esperados[i].numdec);
        EXPECT_EQ(d.valor, esperados[i].valor);
        EXPECT_EQ(d.tipoCredito, QString::fromUtf8(esperados[i].tipo));
        EXPECT_EQ(TFAnexoDecretos::importancia(d.valor), QString::fromUtf8(esperados[i].importancia));
    }
    EXPECT_EQ(TFAnexoDecretos::importancia(15000).size(), 2 + 17);
}

TEST_F(AnexoDecretos, SplitsSupplementedAndAnnulledAllocationsAndTotalsTheResources)
{
    const TFAnexoDecretos anexo = marco();
    const TFAnexoDecretos::Decreto& primeiro = anexo.decretos()[0];
    ASSERT_EQ(primeiro.suplementadas.rowCount(), 2);
    EXPECT_EQ(primeiro.suplementadas.value(0, QStringLiteral("FICHA")).toInt(), 10);
    EXPECT_DOUBLE_EQ(primeiro.suplementadas.value(0, QStringLiteral("VALOR")).toDouble(), 100);
    EXPECT_EQ(primeiro.suplementadas.value(0, QStringLiteral("UNIDADE_NOME")).toString().trimmed(), u"GABINETE");
    EXPECT_EQ(primeiro.suplementadas.value(0, QStringLiteral("PROGRAMA_NOME")).toString().trimmed(),
              u"MANUTENCAO DO GABINETE");
    EXPECT_EQ(primeiro.suplementadas.value(0, QStringLiteral("NOME")).toString().trimmed(), u"MATERIAL DE CONSUMO");
    EXPECT_EQ(primeiro.suplementadas.value(0, QStringLiteral("VINCODIGODESCR")).toString().trimmed(),
              u"RECURSOS ORDINARIOS");
    // The annulled sheet's nature is missing from TABCATEC: the line stays, without a name.
    ASSERT_EQ(primeiro.anuladas.rowCount(), 1);
    EXPECT_EQ(primeiro.anuladas.value(0, QStringLiteral("FICHA")).toInt(), 12);
    EXPECT_TRUE(primeiro.anuladas.value(0, QStringLiteral("NOME")).isNull());
    EXPECT_EQ(totaisPorTipo(primeiro), (std::map<int, double>{{3, -150}}));

    const TFAnexoDecretos::Decreto& segundo = anexo.decretos()[1];
    EXPECT_EQ(segundo.suplementadas.rowCount(), 1);
    EXPECT_EQ(segundo.anuladas.rowCount(), 1);
    EXPECT_EQ(totaisPorTipo(segundo), (std::map<int, double>{{2, 1234567.89}, {3, -1234567.89}}));
}

TEST_F(AnexoDecretos, TheExecutiveIssuesDecrees)
{
    const TFAnexoDecretos anexo = marco();
    EXPECT_FALSE(anexo.portaria());
    const TFAnexoDecretos::Decreto& d = anexo.decretos()[0];
    EXPECT_EQ(anexo.titulo(d), u"DECRETO Nº 1 , DE 08 DE MARÇO DE 2016 - LEI N.1310");
    EXPECT_EQ(anexo.titulo(anexo.decretos()[2]), u"DECRETO Nº 3 , DE 31 DE MARÇO DE 2016 - LEI N.");
    EXPECT_EQ(TFAnexoDecretos::ementa(d), u"Abre no orçamento vigente crédito adicional suplementar e da outras "
                                          u"providências\n\n");
    EXPECT_EQ(anexo.preambulo(),
              u"O(A) PREFEITO(A) MUNICIPAL DE EXEMPLO, no uso de suas atribuições legais.\n\n DECRETA:\n");
    EXPECT_EQ(TFAnexoDecretos::artigo1(d), u"Artigo 1o.- Fica aberto no orçamento vigente, um crédito adicional "
                                           u"suplementar na importância de R$           150,00 distribuídos as "
                                           u"seguintes dotações:\n\n");
    EXPECT_EQ(anexo.artigo3(), u"Artigo 3o.- Este decreto entra em vigor na data de sua publicação.\n\n");
    EXPECT_EQ(anexo.localData(d), u"EXEMPLO, 08 de março de 2016");
    EXPECT_EQ(anexo.prefeito(), u"MARIA DAS DORES");
    EXPECT_EQ(anexo.cargo(), u"PREFEITA MUNICIPAL");
}

TEST_F(AnexoDecretos, AnEntityOfAnotherTypeIssuesOrdinances)
{
    ws.execute(QStringLiteral("UPDATE CADCLI SET EMPRESA = 3"));   // the chamber, TIPO 2
    const TFAnexoDecretos anexo = marco();
    EXPECT_TRUE(anexo.portaria());
    EXPECT_EQ(anexo.titulo(anexo.decretos()[0]), u"PORTARIA Nº 1 , DE 08 DE MARÇO DE 2016 - LEI N.1310");
    EXPECT_TRUE(anexo.preambulo().endsWith(u" resolve:\n"));
    EXPECT_EQ(anexo.artigo3(), u"Artigo 3o.- Esta portaria entra em vigor na data de sua publicação.\n\n");
}

TEST_F(AnexoDecretos, APeriodWithoutDecreesHasNone)
{
    EXPECT_TRUE(TFAnexoDecretos(ws.dm(), QDate(2016, 5, 1), QDate(2016, 5, 31)).decretos().isEmpty());
}

} // namespace
