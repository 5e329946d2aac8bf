// Annexes V to VIII of the demo municipality written as PDF (by the annex classes and by
// `sagres-export report`) and read back as text: headings, groups, totals that add up,
// the period rules and one page per decree.

#include "support/PdfText.h"

#include "app/Tdm.h"
#include "core/config/VoraIni.h"
#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "demo/DemoWorkspace.h"
#include "reports/AnexosTCE.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Creates the demo database under a temporary directory and opens a Tdm on its ini file. Because
// members are destroyed in reverse order, dm is closed before the directory is removed.
struct Demo {
    Demo()
    {
        DemoOptions options;
        options.dir = dir.filePath(QStringLiteral("demo"));
        summary = DemoWorkspace::create(options);
        abre();
    }
    // Can be called again to reopen the database after dm has been reset.
    void abre() { dm = std::make_unique<Tdm>(VoraIni::read(summary.iniPath), QLatin1Char('/')); }
    QTemporaryDir dir;
    DemoSummary summary;
    std::unique_ptr<Tdm> dm;
};

// Texts as PdfText reads them back (compatibility forms folded: "Nº" reads "No").
QString lido(const QString& texto)
{
    return texto.normalized(QString::NormalizationForm_KC);
}

// The amounts of a printed line ("1.234,56", "-0,50"), left to right.
QList<double> valores(const QString& linha)
{
    // Matches an optional minus, 1 to 3 digits, groups of ".ddd", a comma and two decimals. For
    // example "1.234,56" becomes "1234,56" and then 1234.56. Years, codes and dates have no
    // decimal comma and are not matched.
    static const QRegularExpression numero(QStringLiteral("-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}"));
    QList<double> out;
    for (const QRegularExpressionMatch& m : numero.globalMatch(linha))
        out << m.captured().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return out;
}

// The lines that begin (after blanks) with `inicio`.
QStringList linhas(const PdfText& pdf, const QString& inicio)
{
    // Blanks are trimmed only for the comparison; the line is returned as printed.
    QStringList out;
    for (const QString& linha : pdf.lines())
        if (linha.trimmed().startsWith(inicio))
            out << linha;
    return out;
}

// Column by column sum of the amounts of some lines.
QList<double> soma(const QStringList& linhas)
{
    QList<double> total;
    for (const QString& linha : linhas) {
        const QList<double> v = valores(linha);
        // The result widens to the line with the most amounts; columns are lined up by position
        // from the left, and a shorter line adds nothing to the later columns.
        total.resize(std::max(total.size(), v.size()));
        for (qsizetype i = 0; i < v.size(); ++i)
            total[i] += v[i];
    }
    return total;
}

void esperaIguais(const QList<double>& a, const QList<double>& b)
{
    // ASSERT in a void function stops the comparison when the column counts differ.
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 0.005) << "column " << i;
}

class AnexosDemoPdf : public ::testing::Test {
protected:
    // Building the demo is done once for the whole suite; all tests share its database and its dm.
    static void SetUpTestSuite() { demo = new Demo; }
    static void TearDownTestSuite()
    {
        delete demo;
        demo = nullptr;
    }

    // Month (and period) as the reports window defines them; entity 0: consolidated.
    static AnexoParametros parametros(int numero, int mes, qint64 empresa = 0, const QDate& inicio = {},
                                      const QDate& fim = {})
    {
        AnexoParametros p;
        if (empresa) {
            p.empresa = empresa;
            // The entity name is read from TABEMPRESA.
            p.nomeEmpresa = scalar(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa});
        }
        // define is expected to return false for every month and period combination used here;
        // precisaMes comes from the annex's own entry.
        EXPECT_FALSE(p.define(2016, mes, inicio, fim, anexoTCE(numero)->precisaMes));
        return p;
    }

    static AnexoImpressao imprime(int numero, const AnexoParametros& p)
    {
        // anexoTCE maps the annex number to the object that builds that annex on the shared dm.
        return anexoTCE(numero)->cria(*demo->dm, p)->Imprime();
    }

    static PdfText pdf(int numero, const AnexoParametros& p, PdfText::Mode modo = PdfText::Mode::Layout)
    {
        const AnexoImpressao impressao = imprime(numero, p);
        EXPECT_TRUE(impressao.relatorio);
        // With no report, an empty PdfText is returned, so the caller's checks fail instead of
        // crashing.
        if (!impressao.relatorio)
            return PdfText(QString());
        // The file name depends only on the annex number, so a second print of the same annex
        // overwrites the first.
        const QString arquivo = demo->dir.filePath(QStringLiteral("anexo%1.pdf").arg(numero));
        EXPECT_TRUE(impressao.relatorio->savePdf(arquivo));
        return PdfText(arquivo, modo);
    }

    static QString scalar(const QString& sql, const QVariantList& params = {})
    {
        db::Transaction tr(demo->dm->Conexao(), db::Transaction::Mode::ReadOnly);
        db::ResultSet rs = tr.query(sql, params);
        return rs.next() ? rs.value(0).asTrimmed() : QString();
    }

    static Demo* demo;
};
Demo* AnexosDemoPdf::demo = nullptr;

TEST_F(AnexosDemoPdf, ExpenseDetailGroupsByPowerUnitAndClassificationWithTotalsThatAddUp)
{
    // Annex V, up to March, consolidated.
    const PdfText texto = pdf(5, parametros(5, 3));
    const QString primeira = texto.pages().value(0);
    for (const char* esperado : {"PREFEITURA MUNICIPAL DE SERRA DO SOL", "QUADRO DE DETALHAMENTO DA DESPESA (EXECUÇÃO)",
                                 "EXERCÍCIO : 2016", "ENTIDADE: CONSOLIDADO", "PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE 2016",
                                 "ESPECIFICAÇÃO", "Op. Especial", "CÂMARA MUNICIPAL - 0100101"})
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(esperado))) << esperado;
    const int paginas = int(texto.pages().size());
    // The last page reads "Página N de N", where N is the page count.
    EXPECT_TRUE(texto.pages().last().contains(QStringLiteral("Página %1 de %1").arg(paginas)));

    // Projeto, Atividade, Op. Especial, TOTAL: the powers add up to the report's total,
    // and so do the budget units; each total is the sum of the three kinds.
    const QStringList total = linhas(texto, QStringLiteral("TOTAL "));
    ASSERT_EQ(total.size(), 1);
    const QList<double> geral = valores(total.first());
    ASSERT_EQ(geral.size(), 4);
    // The four amounts are Projeto, Atividade, Op. Especial and TOTAL.
    EXPECT_NEAR(geral[0] + geral[1] + geral[2], geral[3], 0.005);
    esperaIguais(soma(linhas(texto, QStringLiteral("PODER LEGISLATIVO - 01"))
                      + linhas(texto, QStringLiteral("PODER EXECUTIVO - 02"))),
                 geral);
    QStringList unidades;
    // A unit line starts without a blank and has " - " followed by a seven-digit code, such as
    // "CÂMARA MUNICIPAL - 0100101"; power lines end in a two-digit code and do not match.
    static const QRegularExpression unidade(QStringLiteral("^\\S.* - \\d{7}\\s"));
    for (const QString& linha : texto.lines())
        if (unidade.match(linha).hasMatch())
            unidades << linha;
    EXPECT_GE(unidades.size(), 3);
    esperaIguais(soma(unidades), geral);

    // Every commitment of the budget up to March, whatever its nature, is in the total.
    EXPECT_NEAR(geral[3],
                scalar(QStringLiteral("SELECT SUM(A.VADEM) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                      "WHERE EXTRACT(MONTH FROM A.DATAE) <= 3 AND B.EXTRA <> 'S'"))
                    .toDouble(),
                0.005);

    // One entity: the chamber's own power only.
    const PdfText camara = pdf(5, parametros(5, 3, 2));
    EXPECT_TRUE(camara.pages().value(0).contains(QStringLiteral("ENTIDADE: CÂMARA MUNICIPAL DE SERRA DO SOL")));
    EXPECT_EQ(linhas(camara, QStringLiteral("PODER LEGISLATIVO - 01")).size(), 1);
    EXPECT_TRUE(linhas(camara, QStringLiteral("PODER EXECUTIVO")).isEmpty());
}

TEST_F(AnexosDemoPdf, ExtraBudgetResourcesSumPerEntityAndTheDetailAddsUpToTheSame)
{
    // Annex VI, March, consolidated.
    const PdfText resumo = pdf(6, parametros(6, 3));
    EXPECT_TRUE(resumo.pages().value(0).contains(
        QStringLiteral("DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO")));
    QStringList entidades;
    for (const char* nome : {"0001 - PREFEITURA MUNICIPAL", "0002 - CÂMARA MUNICIPAL", "0003 - FUNDO MUNICIPAL"}) {
        const QStringList grupo = linhas(resumo, QString::fromUtf8(nome));
        EXPECT_EQ(grupo.size(), 1) << nome;
        entidades << grupo;
    }
    const QStringList total = linhas(resumo, QStringLiteral("TOTAL "));
    ASSERT_EQ(total.size(), 1);
    const QList<double> geral = valores(total.first());
    // The four amounts are opening balance, receipts, payments and closing balance.
    ASSERT_EQ(geral.size(), 4);   // Saldo Balanço, Receitas, Pagamentos, Saldo Final
    esperaIguais(soma(entidades), geral);
    for (const QString& linha : entidades + total) {
        const QList<double> v = valores(linha);
        // Each entity line and the total must satisfy opening + receipts - payments = closing.
        EXPECT_NEAR(v[0] + v[1] - v[2], v[3], 0.005) << linha.toStdString();
    }

    const PdfText detalhe = pdf(7, parametros(7, 3));
    EXPECT_TRUE(detalhe.pages().value(0).contains(QStringLiteral(
        "DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO - DETALHADO")));
    EXPECT_FALSE(linhas(detalhe, QStringLiteral("321401 - INSS RETIDO")).isEmpty());
    const QStringList totalDetalhe = linhas(detalhe, QStringLiteral("TOTAL "));
    ASSERT_EQ(totalDetalhe.size(), 1);
    // Annex VII's total must equal Annex VI's total for the same period.
    esperaIguais(valores(totalDetalhe.first()), geral);
}

TEST_F(AnexosDemoPdf, TheLedgerOfJanuaryOpensOnTheSecondDay)
{
    // January for entity 1: the period starts on January 2, so January 1 never appears.
    const PdfText janeiro = pdf(7, parametros(7, 1, 1));
    EXPECT_TRUE(janeiro.all().contains(QStringLiteral("02/01/2016")));
    EXPECT_FALSE(janeiro.all().contains(QStringLiteral("01/01/2016")));

    // A period with a month: the period's dates.
    const PdfText periodo = pdf(7, parametros(7, 4, 1, QDate(2016, 3, 10), QDate(2016, 4, 20)));
    EXPECT_TRUE(periodo.all().contains(QStringLiteral("10/03/2016")));
    EXPECT_FALSE(periodo.all().contains(QStringLiteral("21/04/2016")));
}

TEST_F(AnexosDemoPdf, PayablesAndWithholdingsNeverEndTheYearBelowZero)
{
    // The whole year from January 2, consolidated, with no month.
    const AnexoImpressao ano = imprime(6, parametros(6, 0, 0, QDate(2016, 1, 2), QDate(2016, 12, 31)));
    ASSERT_TRUE(ano.relatorio);
    const ReportData& dados = ano.relatorio->data();
    ASSERT_GE(dados.rowCount(), 10);
    // Each entity and item's closing balance must be zero or more.
    for (int row = 0; row < dados.rowCount(); ++row)
        EXPECT_GE(dados.value(row, QStringLiteral("SALDO")).asDouble(), 0)
            << dados.value(row, QStringLiteral("EMPRESA")).asInt() << " "
            << dados.value(row, QStringLiteral("DESCRICAO")).asTrimmed().toStdString();
}

TEST_F(AnexosDemoPdf, EveryDecreeOfThePeriodOnAPageOfItsOwn)
{
    // June's decrees of all entities; at least two are needed for the one-page-per-decree check to
    // mean anything.
    const int decretos = scalar(QStringLiteral("SELECT COUNT(*) FROM CADDECRETO WHERE DTLAN BETWEEN ? AND ?"),
                                {QDate(2016, 6, 1), QDate(2016, 6, 30)})
                             .toInt();
    ASSERT_GE(decretos, 2);   // the city hall's and the chamber's
    const PdfText texto = pdf(8, parametros(8, 6), PdfText::Mode::Folded);
    // One page per decree.
    ASSERT_EQ(texto.pages().size(), decretos);
    const QString prefeito = scalar(QStringLiteral("SELECT PREN FROM CADCLI"));
    for (const QString& pagina : texto.pages()) {
        EXPECT_TRUE(pagina.contains(lido(QStringLiteral("DECRETO Nº ")))) << pagina.toStdString();
        EXPECT_TRUE(pagina.contains(QStringLiteral("DE JUNHO DE 2016 - LEI N.")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Anulação:")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Artigo 3o.- Este decreto entra em vigor na data de sua publicação.")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("SERRA DO SOL, ")));
        EXPECT_TRUE(pagina.contains(prefeito));
        EXPECT_TRUE(pagina.contains(QStringLiteral("DADOS DE ENCERRAMENTO")));
        // The page number is the page's position found by indexOf plus one, out of the decree
        // count.
        EXPECT_TRUE(pagina.contains(QStringLiteral("Página %1 de %2").arg(texto.pages().indexOf(pagina) + 1).arg(decretos)));
    }
}

TEST_F(AnexosDemoPdf, CommandLineWritesEachAnnexAsPdf)
{
    // The embedded engine gives the database to one process at a time.
    demo->dm.reset();
    // Annexes V to VIII, June, entity 1, each written to its own file.
    for (int numero = 5; numero <= 8; ++numero) {
        SCOPED_TRACE(numero);
        const QString arquivo = demo->dir.filePath(QStringLiteral("cli/anexo%1.pdf").arg(numero));
        QProcess processo;
        processo.start(QStringLiteral(SAGRES_EXPORT_BIN),
                       {QStringLiteral("--ini"), QFileInfo(demo->summary.iniPath).absolutePath(),
                        QStringLiteral("report"), QString::number(numero), QStringLiteral("--month"),
                        QStringLiteral("06"), QStringLiteral("--entity"), QStringLiteral("1"), QStringLiteral("--pdf"),
                        arquivo});
        // Each run may take up to two minutes.
        ASSERT_TRUE(processo.waitForFinished(120000));
        EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
        // A file over 1000 bytes shows a real PDF was written, not an empty one.
        EXPECT_GT(QFileInfo(arquivo).size(), 1000);
    }

    // Annex V counts the months up to the chosen one: a period alone is not enough.
    QProcess semMes;
    semMes.start(QStringLiteral(SAGRES_EXPORT_BIN),
                 {QStringLiteral("--ini"), QFileInfo(demo->summary.iniPath).absolutePath(), QStringLiteral("report"),
                  QStringLiteral("5"), QStringLiteral("--from"), QStringLiteral("10/03/2016"), QStringLiteral("--to"),
                  QStringLiteral("20/04/2016"), QStringLiteral("--pdf"), demo->dir.filePath(QStringLiteral("sem.pdf"))});
    ASSERT_TRUE(semMes.waitForFinished(120000));
    // Exit code 2 together with the kEscolhaMes message means the missing month was refused, and
    // no PDF is created.
    EXPECT_EQ(semMes.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(semMes.readAllStandardError()).contains(AnexoParametros::kEscolhaMes));
    EXPECT_FALSE(QFileInfo::exists(demo->dir.filePath(QStringLiteral("sem.pdf"))));
    // The database is reopened so tests that run after this one in the shared suite still have a
    // dm.
    demo->abre();
}

} // namespace
