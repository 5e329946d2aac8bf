// Annex VIII's data and texts on a small scenario: three decrees of March (one with two
// supplemented lines of 100,00 and 50,00), one of April outside the period.

#include "reports/TFAnexoDecretos.h"
#include "support/ExportWorkspace.h"
#include "support/PdfText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Decree 1 posts 100 and 50 with IE 1 on sheets 10 and 11, and -150 with IE 3 on sheet 12. Decree
// 2 moves 1.234.567,89 from sheet 10 to sheet 11. Decree 3 posts 10 with IE 4 and has a NULL law.
// Decree 4 falls on April 1. Sheet 12 belongs to entity 3 and uses element 39, which has no
// TABCATEC row. It also has no FONGRUPO or VIN codes.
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
    // gtest builds a new fixture for every test, so each test starts from its own workspace with
    // the scenario applied, and changes such as the CADCLI update in a later test do not leak into
    // other tests.
    void SetUp() override { ws.executeScript(QString::fromUtf8(kCenario)); }

    // The decrees of a period, read.
    std::unique_ptr<TFAnexoDecretos> periodo(const QDate& inicio, const QDate& fim)
    {
        // Only the period is set; every other parameter keeps its default, which is the entity
        // configured in CADCLI.
        AnexoParametros parametros;
        parametros.DtIni = inicio;
        parametros.DtFim = fim;
        auto anexo = std::make_unique<TFAnexoDecretos>(ws.dm(), parametros);
        // The annex is loaded here, before it is returned, so callers can read decretos() right
        // away.
        anexo->carrega();
        return anexo;
    }
    // The decree dated March 31 must be included and the one dated April 1 left out, so the test
    // expecting three decrees also checks that both ends of the period are inclusive.
    std::unique_ptr<TFAnexoDecretos> marco() { return periodo(QDate(2016, 3, 1), QDate(2016, 3, 31)); }

    // The March decrees as printed, read back.
    PdfText impressoDeMarco(PdfText::Mode modo = PdfText::Mode::Folded)
    {
        // A new annex is built and loaded for every print. Both prints in one test write the same
        // decretos.pdf, so the Layout reading replaces the Folded file.
        const AnexoImpressao impressao = marco()->Imprime();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a missing report still yields a PdfText on a file that was never written.
        EXPECT_TRUE(impressao.relatorio);
        const QString arquivo = ws.outputFolder() + QStringLiteral("decretos.pdf");
        EXPECT_TRUE(impressao.relatorio && impressao.relatorio->savePdf(arquivo));
        return PdfText(arquivo, modo);
    }
    // A text as PdfText reads it back ("Nº" reads "No").
    static QString lido(const QString& texto) { return texto.normalized(QString::NormalizationForm_KC); }

    // Turns the per-type totals into an IE to TOTAL map so a whole decree's totals compare in one
    // EXPECT_EQ; if an IE appeared on two rows, the later row would win.
    static std::map<int, double> totaisPorTipo(const TFAnexoDecretos::Decreto& d)
    {
        std::map<int, double> out;
        for (int row = 0; row < d.totaisPorTipo->rowCount(); ++row)
            out[int(d.totaisPorTipo->value(row, QStringLiteral("IE")).asInt())]
                = d.totaisPorTipo->value(row, QStringLiteral("TOTAL")).asDouble();
        return out;
    }

    ExportWorkspace ws;
};

TEST_F(AnexoDecretos, ListsTheDecreesOfThePeriodWithTheirOwnAmountAndCreditKind)
{
    const auto anexo = marco();
    // Decrees 1 to 3 fall in March; decree 4 (April 1) is the one left out.
    ASSERT_EQ(anexo->decretos().size(), 3);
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
        const TFAnexoDecretos::Decreto& d = anexo->decretos()[qsizetype(i)];
        // Failures inside the loop then show which decree they belong to.
        SCOPED_TRACE(d.numdec);
        EXPECT_EQ(d.numdec, esperados[i].numdec);
        EXPECT_EQ(d.valor, esperados[i].valor);
        EXPECT_EQ(d.tipoCredito, QString::fromUtf8(esperados[i].tipo));
        // The amount after "R$" is padded on the left to 17 characters: 11 blanks plus "150,00" (6
        // characters) make 17.
        EXPECT_EQ(TFAnexoDecretos::importancia(d.valor), QString::fromUtf8(esperados[i].importancia));
    }
    // 2 characters for "R$" and 17 for the padded amount, whatever the value's length.
    EXPECT_EQ(TFAnexoDecretos::importancia(15000).size(), 2 + 17);
}

TEST_F(AnexoDecretos, SplitsSupplementedAndAnnulledAllocationsAndTotalsTheResources)
{
    const auto anexo = marco();
    const TFAnexoDecretos::Decreto& primeiro = anexo->decretos()[0];
    // Both positive postings of decree 1 (sheets 10 and 11) count as supplemented; sheet 10 comes
    // first.
    ASSERT_EQ(primeiro.suplementadas->rowCount(), 2);
    EXPECT_EQ(primeiro.suplementadas->value(0, QStringLiteral("FICHA")).asInt(), 10);
    EXPECT_DOUBLE_EQ(primeiro.suplementadas->value(0, QStringLiteral("VALOR")).asDouble(), 100);
    EXPECT_EQ(primeiro.suplementadas->value(0, QStringLiteral("UNIDADE_NOME")).asTrimmed(), u"GABINETE");
    // PROGRAMA_NOME carries the action's name "MANUTENCAO DO GABINETE", not TABPROGRAMA's
    // "GESTAO".
    EXPECT_EQ(primeiro.suplementadas->value(0, QStringLiteral("PROGRAMA_NOME")).asTrimmed(),
              u"MANUTENCAO DO GABINETE");
    EXPECT_EQ(primeiro.suplementadas->value(0, QStringLiteral("NOME")).asTrimmed(), u"MATERIAL DE CONSUMO");
    EXPECT_EQ(primeiro.suplementadas->value(0, QStringLiteral("VINCODIGODESCR")).asTrimmed(),
              u"RECURSOS ORDINARIOS");
    // The annulled sheet's nature is missing from TABCATEC: the line stays, without a name.
    ASSERT_EQ(primeiro.anuladas->rowCount(), 1);
    EXPECT_EQ(primeiro.anuladas->value(0, QStringLiteral("FICHA")).asInt(), 12);
    EXPECT_TRUE(primeiro.anuladas->value(0, QStringLiteral("NOME")).isNull());
    // Decree 1 has IE 1 postings, yet only the IE 3 annulment appears among its totals.
    EXPECT_EQ(totaisPorTipo(primeiro), (std::map<int, double>{{3, -150}}));

    const TFAnexoDecretos::Decreto& segundo = anexo->decretos()[1];
    // Decree 2 has one positive IE 2 line on sheet 11 and one negative IE 3 line on sheet 10.
    EXPECT_EQ(segundo.suplementadas->rowCount(), 1);
    EXPECT_EQ(segundo.anuladas->rowCount(), 1);
    // Both of decree 2's types appear, with opposite signs that cancel.
    EXPECT_EQ(totaisPorTipo(segundo), (std::map<int, double>{{2, 1234567.89}, {3, -1234567.89}}));
}

TEST_F(AnexoDecretos, TheExecutiveIssuesDecrees)
{
    const auto anexo = marco();
    // With the entity CADCLI starts with, the annex issues decrees, not ordinances.
    EXPECT_FALSE(anexo->portaria());
    const TFAnexoDecretos::Decreto& d = anexo->decretos()[0];
    // The title keeps a blank before the comma and writes the month in upper case.
    EXPECT_EQ(anexo->titulo(d), u"DECRETO Nº 1 , DE 08 DE MARÇO DE 2016 - LEI N.1310");
    // With a NULL law, "LEI N." is printed with nothing after it.
    EXPECT_EQ(anexo->titulo(anexo->decretos()[2]), u"DECRETO Nº 3 , DE 31 DE MARÇO DE 2016 - LEI N.");
    EXPECT_EQ(TFAnexoDecretos::ementa(d), u"Abre no orçamento vigente crédito adicional suplementar e da outras "
                                          u"providências\n\n");
    // The city name "EXEMPLO" comes from the workspace, not from the scenario, which only sets
    // PREN and PRE.
    EXPECT_EQ(anexo->preambulo(),
              u"O(A) PREFEITO(A) MUNICIPAL DE EXEMPLO, no uso de suas atribuições legais.\n\n DECRETA:\n");
    // The amount is embedded exactly as importancia gives it, padding included.
    EXPECT_EQ(TFAnexoDecretos::artigo1(d), u"Artigo 1o.- Fica aberto no orçamento vigente, um crédito adicional "
                                           u"suplementar na importância de R$           150,00 distribuídos as "
                                           u"seguintes dotações:\n\n");
    EXPECT_EQ(anexo->artigo3(), u"Artigo 3o.- Este decreto entra em vigor na data de sua publicação.\n\n");
    // The place-and-date line writes the month in lower case, unlike the title.
    EXPECT_EQ(anexo->localData(d), u"EXEMPLO, 08 de março de 2016");
    }

TEST_F(AnexoDecretos, PrintsEachDecreeOnItsPageWithItsTitleAndItsOwnAmount)
{
    const PdfText pdf = impressoDeMarco();
    // One page per March decree.
    ASSERT_EQ(pdf.pages().size(), 3);
    const QString& primeiro = pdf.pages()[0];
    // In Folded mode the line breaks of the preamble and the padding after "R$" read back as
    // single spaces, so the expected strings use one blank; "MARIA DAS DORES PREFEITA MUNICIPAL"
    // comes from the scenario's PREN and PRE.
    for (const QString& esperado :
         {lido(QStringLiteral("DECRETO Nº 1 , DE 08 DE MARÇO DE 2016 - LEI N.1310")),
          QStringLiteral("Abre no orçamento vigente crédito adicional suplementar e da outras providências"),
          QStringLiteral("O(A) PREFEITO(A) MUNICIPAL DE EXEMPLO, no uso de suas atribuições legais. DECRETA:"),
          QStringLiteral("crédito adicional suplementar na importância de R$ 150,00 distribuídos as seguintes dotações:"),
          QStringLiteral("MANUTENCAO DO GABINETE"), QStringLiteral("F.R. Grupo: 1"),
          QStringLiteral("Artigo 2o.- O crédito aberto na forma do artigo anterior será coberto com recursos"),
          QStringLiteral("Anulação:"), QStringLiteral("Artigo 3o.- Este decreto entra em vigor"),
          QStringLiteral("EXEMPLO, 08 de março de 2016"), QStringLiteral("MARIA DAS DORES PREFEITA MUNICIPAL"),
          QStringLiteral("DADOS DE ENCERRAMENTO"), QStringLiteral("Página 1 de 3")})
        EXPECT_TRUE(primeiro.contains(esperado)) << esperado.toStdString() << "\n" << primeiro.toStdString();
    EXPECT_TRUE(pdf.pages()[1].contains(QStringLiteral("extraordinário na importância de R$ 1.234.567,89")));
    // Page 2 must not repeat decree 1's amount, which shows each page prints only its own decree.
    EXPECT_FALSE(pdf.pages()[1].contains(QStringLiteral("150,00")));
    EXPECT_TRUE(pdf.pages()[2].contains(lido(QStringLiteral("DECRETO Nº 3 , DE 31 DE MARÇO DE 2016 - LEI N."))));

    // The amount is right-aligned after "R$": blanks between them, never a line break.
    const PdfText layout = impressoDeMarco(PdfText::Mode::Layout);
    // Layout mode keeps the padding, so at least two blanks must separate "R$" from the amount.
    EXPECT_TRUE(layout.pages()[0].contains(QRegularExpression(QStringLiteral("R\\$ {2,}150,00 distribuídos"))));
}

TEST_F(AnexoDecretos, AnEntityOfAnotherTypeIssuesOrdinances)
{
    ws.execute(QStringLiteral("UPDATE CADCLI SET EMPRESA = 3"));   // the chamber, TIPO 2
    const auto anexo = marco();
    EXPECT_TRUE(anexo->portaria());
    EXPECT_EQ(anexo->titulo(anexo->decretos()[0]), u"PORTARIA Nº 1 , DE 08 DE MARÇO DE 2016 - LEI N.1310");
    // An ordinance's preamble ends in "resolve:" instead of "DECRETA:".
    EXPECT_TRUE(anexo->preambulo().endsWith(u" resolve:\n"));
    EXPECT_EQ(anexo->artigo3(), u"Artigo 3o.- Esta portaria entra em vigor na data de sua publicação.\n\n");

    // value(0) gives an empty string when there is no page, so the checks below fail instead of
    // crashing.
    const QString pagina = impressoDeMarco().pages().value(0);
    for (const QString& esperado : {lido(QStringLiteral("PORTARIA Nº 1 , DE 08 DE MARÇO DE 2016 - LEI N.1310")),
                                    QStringLiteral("no uso de suas atribuições legais. resolve:"),
                                    QStringLiteral("Artigo 3o.- Esta portaria entra em vigor na data de sua publicação.")})
        EXPECT_TRUE(pagina.contains(esperado)) << esperado.toStdString() << "\n" << pagina.toStdString();
    // No trace of the word "DECRETO" is left anywhere on the page.
    EXPECT_FALSE(pagina.contains(QStringLiteral("DECRETO")));
}

TEST_F(AnexoDecretos, APeriodWithoutDecreesPrintsNothingAndSaysSo)
{
    AnexoParametros maio;
    maio.DtIni = QDate(2016, 5, 1);
    maio.DtFim = QDate(2016, 5, 31);
    // Imprime is called without carrega on a temporary annex; with no decree in May it returns a
    // warning instead of a report.
    const AnexoImpressao impressao = TFAnexoDecretos(ws.dm(), maio).Imprime();
    EXPECT_FALSE(impressao.relatorio);
    ASSERT_TRUE(impressao.aviso);
    EXPECT_EQ(impressao.aviso->text, u"Nenhum Decreto encontrado no período selecionado!");
    EXPECT_EQ(impressao.aviso->icon, UserMessage::Icon::Warning);
}

} // namespace
