/*
 * Drives the Report engine directly with small in-memory ReportData, saves each report as PDF in a
 * per-test temporary directory and reads the text back. The tests cover keep-together and new-page
 * groups, group totals that are known while the header prints, subreports under their parent row,
 * the no-data note, wrapped-text measurement, and ReportFormat's Portuguese number format.
 * textBand and pageNumber build the bands used throughout.
 */
#include "support/PdfText.h"

#include "reports/Report.h"
#include "reports/ReportFormat.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The text is always painted in a strip 5 high at the top of the band; height only sets the space
// the band takes.
ReportBand textBand(qreal height, std::function<QString(const ReportContext&)> text)
{
    return {height, [text](const ReportPainter& p, const ReportContext& c) {
                p.text(QRectF(0, 0, p.width(), 5), text(c), ReportMetrics::font(9));
            }};
}

ReportBand pageNumber()
{
    // c.pages is already the final page count while painting, so "de M" is right on the first
    // page.
    return textBand(10, [](const ReportContext& c) { return QStringLiteral("Página %1 de %2").arg(c.page).arg(c.pages); });
}

class ReportEngineTest : public ::testing::Test {
protected:
    // Each test object has its own directory and counter, so file names never clash.
    PdfText render(const Report& report)
    {
        const QString file = dir_.filePath(QStringLiteral("r%1.pdf").arg(++count_));
        EXPECT_TRUE(report.savePdf(file));
        return PdfText(file);
    }

    QTemporaryDir dir_;
    int count_ = 0;
};

TEST_F(ReportEngineTest, AGroupKeptTogetherStartsOnTheNextPageWhenItDoesNotFit)
{
    // 30 rows: 15 in group A, then 15 in group B.
    ReportData data({QStringLiteral("GRUPO"), QStringLiteral("ITEM")});
    for (const char* grupo : {"A", "B"})
        for (int i = 0; i < 15; ++i)
            data.append({QString::fromLatin1(grupo), QStringLiteral("%1%2").arg(QLatin1String(grupo)).arg(i)});
    // The same layout is rendered without and with keepTogether, and both must give two pages.
    for (const bool keep : {false, true}) {
        Report report(ReportPageFormat::portraitA4());
        report.setData(data);
        report.setPageHeader(pageNumber());
        ReportGroup grupo;
        grupo.fields = {QStringLiteral("GRUPO")};
        grupo.keepTogether = keep;
        grupo.header = textBand(8, [](const ReportContext& c) { return QStringLiteral("Grupo ") + c.value("GRUPO").asString(); });
        grupo.footer = textBand(8, [](const ReportContext& c) { return QStringLiteral("Fim ") + c.value("GRUPO").asString(); });
        report.addGroup(grupo);
        report.setDetail(textBand(10, [](const ReportContext& c) { return QStringLiteral("item ") + c.value("ITEM").asString(); }));

        const PdfText pdf = render(report);
        ASSERT_EQ(pdf.pages().size(), 2) << keep;
        EXPECT_EQ(pdf.pageOf(QStringLiteral("Página 1 de 2")), 0);
        EXPECT_EQ(pdf.pageOf(QStringLiteral("Página 2 de 2")), 1);
        EXPECT_EQ(pdf.pageOf(QStringLiteral("Fim A")), 0);
        // Kept together, the whole of B goes to page 2; otherwise it begins on page 1.
        EXPECT_EQ(pdf.pageOf(QStringLiteral("Grupo B")), keep ? 1 : 0) << keep;
        EXPECT_EQ(pdf.pageOf(QStringLiteral("item B0 ")), keep ? 1 : 0) << keep;
        EXPECT_EQ(pdf.pageOf(QStringLiteral("Fim B")), 1);
    }
}

TEST_F(ReportEngineTest, GroupHeadersShowTheirTotalsAheadAndFootersAddUpToTheReportTotal)
{
    // U1 sums 10 + 5.5 + 1000 = 1015.5 over 3 rows, U2 is -2.25 over 1 row, and the report total
    // is 1013.25.
    ReportData data({QStringLiteral("UNIDADE"), QStringLiteral("ELEMENTO"), QStringLiteral("VALOR")});
    data.append({QStringLiteral("U1"), QStringLiteral("E1"), 10.0});
    data.append({QStringLiteral("U1"), QStringLiteral("E1"), 5.5});
    data.append({QStringLiteral("U1"), QStringLiteral("E2"), 1000.0});
    data.append({QStringLiteral("U2"), QStringLiteral("E1"), -2.25});
    Report report;
    report.setData(data);
    report.setTotalFields({QStringLiteral("VALOR")});
    const auto total = [](const char* label) {
        return [label](const ReportContext& c) {
            // c.totals.count is the row count of the group being printed.
            return QStringLiteral("%1 %2 %3 (%4)").arg(QLatin1String(label), c.value("UNIDADE").asString(),
                                                  ReportFormat::valor(c.total("VALOR"))).arg(c.totals.count);
        };
    };
    ReportGroup unidade;
    unidade.fields = {QStringLiteral("UNIDADE")};
    unidade.header = textBand(6, total("abre"));
    unidade.footer = textBand(6, total("fecha"));
    report.addGroup(unidade);
    ReportGroup elemento;
    elemento.fields = {QStringLiteral("ELEMENTO")};
    elemento.footer = textBand(6, [](const ReportContext& c) {
        return QStringLiteral("elemento %1/%2 %3").arg(c.value("UNIDADE").asString(), c.value("ELEMENTO").asString(),
                                                       ReportFormat::valor(c.total("VALOR")));
    });
    report.addGroup(elemento);
    report.setDetail(textBand(6, [](const ReportContext& c) { return QStringLiteral("linha ") + ReportFormat::valor(c.value("VALOR").asDouble()); }));
    report.setSummary(textBand(6, [](const ReportContext& c) { return QStringLiteral("geral ") + ReportFormat::valor(c.total("VALOR")); }));

    const QString text = render(report).all();
    // Each string must appear after the one before it; a missing one gives -1 and fails. The unit
    // header already shows the unit's full total before its rows.
    const QStringList order = {QStringLiteral("abre U1 1.015,50 (3)"), QStringLiteral("linha 10,00"),
                               QStringLiteral("elemento U1/E1 15,50"), QStringLiteral("linha 1.000,00"),
                               QStringLiteral("elemento U1/E2 1.000,00"), QStringLiteral("fecha U1 1.015,50 (3)"),
                               QStringLiteral("abre U2 -2,25 (1)"), QStringLiteral("elemento U2/E1 -2,25"),
                               QStringLiteral("fecha U2 -2,25 (1)"), QStringLiteral("geral 1.013,25")};
    qsizetype at = -1;
    for (const QString& expected : order) {
        const qsizetype next = text.indexOf(expected);
        EXPECT_GT(next, at) << expected.toStdString() << " in " << text.toStdString();
        at = next;
    }
}

TEST_F(ReportEngineTest, SubReportsFlowUnderTheirParentAndAGroupCanStartEachPage)
{
    ReportData decretos({QStringLiteral("NUMDEC")});
    decretos.append({1});
    decretos.append({2});
    auto linhas = std::make_shared<ReportData>(QStringList{QStringLiteral("DECRETO"), QStringLiteral("VALOR")});
    linhas->append({1, 100.0});
    linhas->append({1, 50.0});
    linhas->append({2, 7.0});

    Report report(ReportPageFormat::portraitLetter());
    report.setData(decretos);
    report.setPageHeader(pageNumber());
    ReportGroup decreto;
    decreto.fields = {QStringLiteral("NUMDEC")};
    // newPage starts each decree on its own page.
    decreto.newPage = true;
    decreto.header = textBand(8, [](const ReportContext& c) { return QStringLiteral("DECRETO N. ") + c.value("NUMDEC").asString(); });
    report.addGroup(decreto);
    // For each decree row, a subreport built from that decree's own lines prints below it.
    report.setDetail(Report::subReport([linhas](const ReportContext& c) {
        ReportData proprias(linhas->columns());
        for (int r = 0; r < linhas->rowCount(); ++r)
            if (linhas->value(r, QStringLiteral("DECRETO")).asInt() == c.value("NUMDEC").asInt())
                proprias.append({linhas->value(r, QStringLiteral("DECRETO")).variant(), linhas->value(r, QStringLiteral("VALOR")).variant()});
        auto sub = std::make_shared<Report>();
        sub->setData(std::move(proprias));
        sub->setTotalFields({QStringLiteral("VALOR")});
        sub->setDetail(textBand(6, [](const ReportContext& s) { return QStringLiteral("dotação ") + ReportFormat::valor(s.value("VALOR").asDouble()); }));
        sub->setSummary(textBand(6, [](const ReportContext& s) { return QStringLiteral("soma ") + ReportFormat::valor(s.total("VALOR")); }));
        return sub;
    }));

    const PdfText pdf = render(report);
    ASSERT_EQ(pdf.pages().size(), 2);
    // Extracted text joins the bands with single spaces, so the parent header, the subreport rows
    // and its sum read as one run.
    EXPECT_TRUE(pdf.pages().at(0).contains(QStringLiteral("DECRETO N. 1 dotação 100,00 dotação 50,00 soma 150,00")))
        << pdf.pages().at(0).toStdString();
    EXPECT_TRUE(pdf.pages().at(1).contains(QStringLiteral("Página 2 de 2 DECRETO N. 2 dotação 7,00 soma 7,00")))
        << pdf.pages().at(1).toStdString();
}

TEST_F(ReportEngineTest, NoRowsPrintsTheHeadingAndTheNoDataNote)
{
    Report report;
    report.setData(ReportData({QStringLiteral("VALOR")}));
    report.setPageHeader(pageNumber());
    report.setSummary(textBand(6, [](const ReportContext&) { return QStringLiteral("geral"); }));
    const PdfText pdf = render(report);
    ASSERT_EQ(pdf.pages().size(), 1);
    // With no rows, the summary "geral" is not printed; the page holds only the header and
    // kSemDados.
    EXPECT_EQ(pdf.all(), QStringLiteral("Página 1 de 1 ") + Report::kSemDados);
}

TEST_F(ReportEngineTest, WrappedTextIsMeasuredAsItIsPainted)
{
    const QString paragrafo = QStringLiteral("Abre no orçamento vigente crédito adicional suplementar ").repeated(6);
    const QFont fonte = ReportMetrics::font(9);
    Report report(ReportPageFormat::portraitLetter());
    report.setData(ReportData({QStringLiteral("X")}));
    // The data has no rows, so the no-data band is where this flow is laid out.
    report.setNoData(ReportBand::flow([&](const ReportMetrics& m, const ReportContext&) {
        const qreal altura = m.wrappedHeight(fonte, paragrafo, 60);
        // Six repetitions in 60 mm take several lines, each no taller than a line.
        EXPECT_GT(altura, 4 * m.lineHeight(fonte));
        EXPECT_LT(altura, 30 * m.lineHeight(fonte));
        ReportFlow flow;
        // altura is captured by value; the paint call gets the same height the measurement
        // returned.
        flow.append({altura, [&, altura](const ReportPainter& p) { p.wrappedText(QRectF(0, 0, 60, altura), paragrafo, fonte); }});
        flow.append({5, [&](const ReportPainter& p) { p.text(QRectF(0, 0, 60, 5), QStringLiteral("depois"), fonte); }});
        return flow;
    }));
    const QString texto = render(report).all();
    // Six occurrences show that no wrapped line was clipped, and "depois" last shows the second
    // item follows the paragraph.
    EXPECT_EQ(texto.count(QStringLiteral("suplementar")), 6) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("depois")));
}

TEST(ReportFormatTest, ValuesAsHashCommaZeroDotZeroZeroInPortuguese)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0,00"},           {-0.004, "0,00"},       {1234.5, "1.234,50"}, {-1234.5, "-1.234,50"},
                 {1e6, "1.000.000,00"}, {0.005, "0,01"},        {-0.5, "-0,50"},      {99999999.99, "99.999.999,99"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReportFormat::valor(c.value), QString::fromUtf8(c.text)) << c.value;
    // codigo pads the number with leading zeros to the given width.
    EXPECT_EQ(ReportFormat::codigo(7, 4), QStringLiteral("0007"));
}

} // namespace
