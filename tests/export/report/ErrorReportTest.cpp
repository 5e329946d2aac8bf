/*
 * Checks the PDF that ErrorReport makes from a header and a list of error rows. The rows come from
 * the erro helper. Each test renders them through the fixture's render and reads the text back
 * page by page with PdfText. The cases cover grouping by TIPO and then ID, texts shown in full,
 * the "Página n de m" footer on every page, rows kept whole across page breaks, and one row taller
 * than a page. A last test builds ErrorReportHeader::fromCliente from the workspace and compares
 * it with kHeader.
 */
#include "support/ExportWorkspace.h"
#include "support/PdfText.h"

#include "export/ErrorReport.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fields go in the aggregate's order: exercício, client name, address, CGC. ComesFromCadcli
// expects the workspace client to give these same name, address and CGC, so these values must
// match the workspace data.
const ErrorReportHeader kHeader{QStringLiteral("2016"), QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"),
                                QStringLiteral("RUA DA MATRIZ, 100"), QStringLiteral("08.888.888/0001-88")};

// Status is always "E". Seq defaults to 1, so in the first test every row has the same sequence
// and the order on the page comes only from TIPO and ID.
ErrorLogRow erro(const QString& tipo, const QString& id, const QString& texto, const QString& solucao, int seq = 1)
{
    return {seq, QStringLiteral("E"), tipo, id, texto, solucao};
}

class ErrorReportTest : public ::testing::Test {
protected:
    // Each call writes a new numbered file (erros1.pdf, erros2.pdf, …), so two renders in one test
    // do not overwrite each other. When a page count is asked for, pageCount lays the report out
    // on a separate A4 writer with 10 mm margins at 300 dpi. The tests then require that count to
    // equal the number of pages PdfText finds in the saved file.
    PdfText render(const ErrorReport& report, int* pages = nullptr)
    {
        const QString file = dir_.filePath(QStringLiteral("erros%1.pdf").arg(++count_));
        EXPECT_TRUE(report.savePdf(file));
        if (pages) {
            QPdfWriter writer(dir_.filePath(QStringLiteral("count.pdf")));
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
            writer.setResolution(300);
            *pages = report.pageCount(writer);
        }
        return PdfText(file);
    }

    // QTemporaryDir deletes the folder and every rendered PDF when the fixture is destroyed.
    QTemporaryDir dir_;
    int count_ = 0;
};

TEST_F(ErrorReportTest, OnePageWithHeaderGroupsInOrderAndFullTexts)
{
    QStringList palavras;
    // 120 words make a solução that has to wrap over several lines. Finding both the first pair
    // and the last pair of words shows that the cell grew instead of clipping.
    for (int i = 1; i <= 120; ++i)
        palavras << QStringLiteral("passo%1").arg(i);
    const QString solucaoLonga = palavras.join(QLatin1Char(' '));
    // The rows are given out of order, UNIDADE first and FICHA 12 before FICHA 03, so the position
    // checks below can only pass if the report sorts them.
    const ErrorReport report(kHeader, {
        erro(QStringLiteral("UNIDADE ORCAMENTARIA"), QStringLiteral("0201"), QStringLiteral("Unidade sem código"),
             QStringLiteral("Relacione a unidade.")),
        erro(QStringLiteral("DOTACAO"), QStringLiteral("FICHA 12"), QStringLiteral("Dotação sem fonte"), solucaoLonga),
        erro(QStringLiteral("DOTACAO"), QStringLiteral("FICHA 03"), QStringLiteral("Elemento inválido\rsegunda linha"),
             QStringLiteral("Corrija no módulo Orçamento.")),
    });
    int pages = 0;
    const PdfText pdf = render(report, &pages);
    ASSERT_EQ(pages, 1);
    ASSERT_EQ(pdf.pages().size(), 1);
    const QString text = pdf.all();
    // The error text holding a carriage return is expected to come out with a space where the \r
    // was.
    for (const QString& expected :
         {ErrorReport::kTitulo, QStringLiteral("Exercício: 2016"), QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO"),
          QStringLiteral("RUA DA MATRIZ, 100"), QStringLiteral("08.888.888/0001-88"), QStringLiteral("Página 1 de 1"),
          QStringLiteral("Elemento inválido segunda linha"), QStringLiteral("Corrija no módulo Orçamento.")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // Solução grows to its whole text.
    EXPECT_TRUE(text.contains(QStringLiteral("passo1 passo2")));
    EXPECT_TRUE(text.contains(QStringLiteral("passo119 passo120")));

    // TIPO, then ID: DOTACAO (FICHA 03, FICHA 12) before UNIDADE ORCAMENTARIA; one
    // "Tipo:" per TIPO.
    const qsizetype dotacao = text.indexOf(QStringLiteral("Tipo: DOTACAO"));
    const qsizetype ficha03 = text.indexOf(QStringLiteral("ID: FICHA 03"));
    const qsizetype ficha12 = text.indexOf(QStringLiteral("ID: FICHA 12"));
    const qsizetype unidade = text.indexOf(QStringLiteral("Tipo: UNIDADE ORCAMENTARIA"));
    ASSERT_GE(dotacao, 0);
    EXPECT_LT(dotacao, ficha03);
    EXPECT_LT(ficha03, ficha12);
    EXPECT_LT(ficha12, unidade);
    // Two distinct TIPO values give two "Tipo:" headings, while each of the three rows keeps its
    // own Erro and Solução labels.
    EXPECT_EQ(text.count(QStringLiteral("Tipo:")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Erro:")), 3);
    EXPECT_EQ(text.count(QStringLiteral("Solução:")), 3);
    EXPECT_LT(text.indexOf(QStringLiteral("Erro: Elemento inválido")), text.indexOf(QStringLiteral("Solução: Corrija")));
}

TEST_F(ErrorReportTest, GroupsStayOnOnePageAndEveryPageCountsThePages)
{
    // Groups of varied height, enough for several pages.
    QList<ErrorLogRow> rows;
    for (int i = 0; i < 60; ++i) {
        // The repeat count 1 + (i*7)%9 runs from 1 to 9. For example, i=2 gives 1+14%9 = 6 copies,
        // so row heights vary and page breaks fall in different places.
        const QString solucao = QString(QStringLiteral("Ajuste o cadastro no VORA. ")).repeated(1 + (i * 7) % 9)
            + QStringLiteral("fim%1").arg(i, 2, 10, QLatin1Char('0'));
        // i/10 gives six TIPO values of ten rows each. IDs, errors and the "fim" marker are padded
        // to two digits, so searching for "erro01" cannot match inside "erro10".
        rows << erro(QStringLiteral("TIPO %1").arg(i / 10), QStringLiteral("CHAVE%1").arg(i, 2, 10, QLatin1Char('0')),
                     QStringLiteral("erro%1").arg(i, 2, 10, QLatin1Char('0')), solucao, i);
    }
    const ErrorReport report(kHeader, rows);
    int pages = 0;
    const PdfText pdf = render(report, &pages);
    ASSERT_GE(pages, 3);
    ASSERT_EQ(pdf.pages().size(), pages);
    for (int p = 0; p < pages; ++p) {
        EXPECT_TRUE(pdf.pages().at(p).contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages))) << p;
        EXPECT_TRUE(pdf.pages().at(p).contains(ErrorReport::kTitulo)) << p;
    }
    // A row's ID, its error and the last word of its solução must sit on the same page, so no row
    // is split by a page break.
    for (int i = 0; i < 60; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        const int page = pdf.pageOf(QStringLiteral("ID: CHAVE") + n);
        ASSERT_GE(page, 0) << i;
        EXPECT_EQ(pdf.pageOf(QStringLiteral("erro") + n), page) << i;
        EXPECT_EQ(pdf.pageOf(QStringLiteral("fim") + n), page) << i;
    }
    // A TIPO that goes on over a page break says so on the new page.
    for (int p = 1; p < pages; ++p) {
        EXPECT_TRUE(pdf.pages().at(p).contains(QStringLiteral("Tipo: TIPO"))) << p;
    }
}

TEST_F(ErrorReportTest, AGroupTallerThanAPageFlowsOverPages)
{
    // 900 copies make one solução far taller than a page. "ultima" marks its end, so the test can
    // find the page it finishes on.
    const QString enorme = QStringLiteral("linha de solução muito longa ").repeated(900) + QStringLiteral("ultima");
    // The first row has an empty ID and a short text, so it must fit on the first page ahead of
    // the oversized row.
    const ErrorReport report(kHeader, {erro(QStringLiteral("PPA/LDO"), QString(), QStringLiteral("antes"),
                                            QStringLiteral("curta")),
                                       erro(QStringLiteral("PPA/LDO"), QStringLiteral("X"), QStringLiteral("grande"),
                                            enorme)});
    int pages = 0;
    const PdfText pdf = render(report, &pages);
    ASSERT_GE(pages, 2);
    EXPECT_EQ(pdf.pageOf(QStringLiteral("antes")), 0);
    EXPECT_EQ(pdf.pageOf(QStringLiteral("ultima")), pages - 1);
    // Exactly 900 copies of "longa" in the whole text show that flowing over pages neither drops
    // nor repeats any line.
    EXPECT_EQ(pdf.all().count(QStringLiteral("longa")), 900);
}

TEST(ErrorReportHeaderTest, ComesFromCadcli)
{
    ExportWorkspace ws;
    const ErrorReportHeader header = ErrorReportHeader::fromCliente(ws.dm(), QStringLiteral("2016"));
    EXPECT_EQ(header.EXERCICIO, QStringLiteral("2016"));
    EXPECT_EQ(header.CLNT1, kHeader.CLNT1);
    EXPECT_EQ(header.ENDERE, kHeader.ENDERE);
    EXPECT_EQ(header.CGC, kHeader.CGC);
}

} // namespace
