/*
 * Lays out the export error log as a portrait A4 report. Rows are sorted and grouped by type and
 * then by ID without regard to case, and each row prints its error and solution texts wrapped to
 * the page width. Every page starts with the client's name, address, CNPJ, the year and "page of
 * pages". Each builder returns strips whose heights are in the metrics' millimetre units, and each
 * strip's closure paints relative to its own top. pageCount, print and savePdf each build a new
 * report from the sorted rows.
 */
#include "ErrorReport.h"

#include "reports/Report.h"
#include "session/Tdm.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <memory>

// Also used as the PDF document name and as the centred title of every page header.
const QString ErrorReport::kTitulo = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");

namespace {

const qreal kTextPoints = 8.5;

QString paraLayout(QString text)
{
    // Line breaks of the log texts ("\r", "\r\n" or "\n") as a layout understands them.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Runs after the "\r\n" replacement, so a Windows line end becomes one break, not two.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A line separator keeps the text a single paragraph in QTextLayout while still forcing a new
    // line.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// The strip is a grey band two units below the previous one, one bold line high plus padding above
// and below; the value starts two units after the width of "Tipo:".
ReportStrip tipoStrip(const ReportMetrics& m, const QString& tipo, bool continuacao)
{
    const QFont bold = ReportMetrics::font(kTextPoints + 0.5, true);
    const QFont plain = ReportMetrics::font(kTextPoints + 0.5);
    const qreal padding = 1.2;
    const qreal line = m.lineHeight(bold);
    const qreal top = 2;
    const qreal label = m.textWidth(bold, QStringLiteral("Tipo:")) + 2;
    // The continued group header reuses this strip with "(continuação)" after the type.
    const QString text = continuacao ? tipo + QStringLiteral(" (continuação)") : tipo;
    return {top + line + 2 * padding, [=](const ReportPainter& p) {
                const QRectF band(0, top, p.width(), line + 2 * padding);
                p.fill(band, QColor(225, 225, 225));
                p.text(QRectF(1, band.top() + padding, label, line), QStringLiteral("Tipo:"), bold);
                p.text(QRectF(1 + label, band.top() + padding, p.width() - label - 2, line), text, plain);
            }};
}

ReportStrip idStrip(const ReportMetrics& m, const QString& id)
{
    const QFont bold = ReportMetrics::font(kTextPoints, true);
    const QFont plain = ReportMetrics::font(kTextPoints);
    const qreal line = m.lineHeight(bold);
    const qreal top = 1.2;
    const qreal x = 4;
    const qreal label = m.textWidth(bold, QStringLiteral("ID:")) + 2;
    // Indented four units from the left, and one line high plus its top gap.
    return {top + line, [=](const ReportPainter& p) {
                p.text(QRectF(x, top, label, line), QStringLiteral("ID:"), bold);
                p.text(QRectF(x + label, top, p.width() - x - label, line), id, plain);
            }};
}

// "Erro:" or "Solução:" beside its text, one strip per line of the wrapped text.
QList<ReportStrip> textStrips(const ReportMetrics& m, const QString& label, const QString& text)
{
    const QFont bold = ReportMetrics::font(kTextPoints, true);
    const QFont plain = ReportMetrics::font(kTextPoints);
    const qreal labelX = 8;
    const qreal textX = 27;
    const qreal labelLine = m.lineHeight(bold);

    // Shared ownership keeps the layout alive after this function returns, since every strip's
    // closure draws its own line from it.
    auto layout = std::make_shared<QTextLayout>(paraLayout(text), plain, &m.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // Every line wraps at the width from textX to the page's right edge. Each line sits at the
        // origin because each strip draws its line at its own top.
        line.setLineWidth(m.toDevice(m.pageWidth() - textX));
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();

    QList<ReportStrip> strips;
    // Empty text lays out no lines; at least one strip is kept so the label still prints, using
    // the bold line height.
    const int count = std::max(1, layout->lineCount());
    for (int i = 0; i < count; ++i) {
        const qreal height = i < layout->lineCount() ? m.toMm(layout->lineAt(i).height()) : labelLine;
        strips.append({height, [=](const ReportPainter& p) {
                           if (i == 0)
                               p.text(QRectF(labelX, 0, textX - labelX, labelLine), label, bold,
                                      Qt::AlignLeft | Qt::AlignTop);
                           if (i < layout->lineCount())
                               layout->lineAt(i).draw(&p.painter(), p.toDevice(QPointF(textX, 0)));
                       }});
    }
    return strips;
}

ReportStrip separatorStrip()
{
    const qreal gap = 1.5;
    // A grey rule 0.15 units thick at half the 1.5-unit gap, from the text indent to the right
    // edge.
    return {gap, [=](const ReportPainter& p) {
                // Saving and restoring the painter keeps this pen from affecting strips painted
                // later.
                p.painter().save();
                p.painter().setPen(QPen(QColor(190, 190, 190), p.metrics().toDevice(0.15)));
                p.painter().drawLine(p.toDevice(QPointF(8, gap / 2)), p.toDevice(QPointF(p.width(), gap / 2)));
                p.painter().restore();
            }};
}

// The header of every page.
ReportFlow pageHeader(const ReportMetrics& m, const ErrorReportHeader& h, const ReportContext& c)
{
    const QFont name = ReportMetrics::font(11, true);
    const QFont small = ReportMetrics::font(8);
    const QFont title = ReportMetrics::font(12, true);
    const QFont year = ReportMetrics::font(9, true);
    const qreal nameLine = m.lineHeight(name);
    const qreal smallLine = m.lineHeight(small);
    const qreal titleLine = m.lineHeight(title);
    // The title goes below the name line, the address and CNPJ lines and a gap of two; the rule
    // sits one unit below the title, and the band ends two units below the rule.
    const qreal titleTop = nameLine + 2 * smallLine + 2;
    const qreal rule = titleTop + titleLine + 1;
    ReportFlow flow;
    flow.append({rule + 2, [=](const ReportPainter& p) {
                     const qreal w = p.width();
                     const QString pagina = QStringLiteral("Página %1 de %2").arg(c.page).arg(c.pages);
                     // The page text is right-aligned, and the client name's rectangle ends two
                     // units before it so the two never overlap.
                     const qreal pw = m.textWidth(small, pagina) + 1;
                     p.text(QRectF(w - pw, 0, pw, nameLine), pagina, small, Qt::AlignRight | Qt::AlignVCenter);
                     p.text(QRectF(0, 0, w - pw - 2, nameLine), h.CLNT1, name);
                     p.text(QRectF(0, nameLine, w, smallLine), h.ENDERE, small);
                     p.text(QRectF(0, nameLine + smallLine, w, smallLine), QStringLiteral("CNPJ: ") + h.CGC, small);
                     // Title and year share one rectangle: the title centred, the year
                     // right-aligned.
                     p.text(QRectF(0, titleTop, w, titleLine), ErrorReport::kTitulo, title, Qt::AlignCenter);
                     p.text(QRectF(0, titleTop, w, titleLine), QStringLiteral("Exercício: ") + h.EXERCICIO, year,
                            Qt::AlignRight | Qt::AlignVCenter);
                     p.hline(rule, 0.3);
                 }});
    return flow;
}

} // namespace

ErrorReportHeader ErrorReportHeader::fromCliente(Tdm& dm, const QString& exercicio)
{
    return {exercicio, dm.cliente(QStringLiteral("CLNT1")).asTrimmed(), dm.cliente(QStringLiteral("ENDERE")).asTrimmed(),
            dm.cliente(QStringLiteral("CGC")).asTrimmed()};
}

ErrorReport::ErrorReport(ErrorReportHeader header, QList<ErrorLogRow> rows)
    : header_(std::move(header)), rows_(std::move(rows))
{
    // The case-insensitive order matches the upper-cased grouping keys, so rows such as "Conta"
    // and "CONTA" end up adjacent; the stable sort keeps their log order within a group.
    std::stable_sort(rows_.begin(), rows_.end(), [](const ErrorLogRow& a, const ErrorLogRow& b) {
        const int tipo = a.tipo.compare(b.tipo, Qt::CaseInsensitive);
        if (tipo != 0)
            return tipo < 0;
        return a.id.compare(b.id, Qt::CaseInsensitive) < 0;
    });
}

std::shared_ptr<const Report> ErrorReport::report() const
{
    // TIPO and ID group without regard to case; a group shows the texts of its first row.
    ReportData data({QStringLiteral("TIPO_GRUPO"), QStringLiteral("ID_GRUPO"), QStringLiteral("TIPO"),
                     QStringLiteral("ID"), QStringLiteral("ERRO"), QStringLiteral("SOLUCAO")});
    for (const ErrorLogRow& r : rows_)
        data.append({r.tipo.toUpper(), r.id.toUpper(), r.tipo, r.id, r.erro, r.solucao});

    auto report = std::make_shared<Report>(ReportPageFormat::portraitA4());
    report->setDocumentName(kTitulo);
    report->setData(std::move(data));
    report->setNoData({});
    // The header is captured by value, so the report does not depend on this object staying alive.
    report->setPageHeader(ReportBand::flow([h = header_](const ReportMetrics& m, const ReportContext& c) {
        return pageHeader(m, h, c);
    }));

    ReportGroup tipo;
    tipo.fields = {QStringLiteral("TIPO_GRUPO")};
    tipo.header = ReportBand::flow([](const ReportMetrics& m, const ReportContext& c) {
        ReportFlow flow;
        flow.append(tipoStrip(m, c.value(QStringLiteral("TIPO")).asString(), false));
        return flow;
    });
    tipo.continued = ReportBand::flow([](const ReportMetrics& m, const ReportContext& c) {
        ReportFlow flow;
        flow.append(tipoStrip(m, c.value(QStringLiteral("TIPO")).asString(), true));
        return flow;
    });
    report->addGroup(tipo);

    ReportGroup id;
    id.fields = {QStringLiteral("ID_GRUPO")};
    id.keepTogether = true;
    id.header = ReportBand::flow([](const ReportMetrics& m, const ReportContext& c) {
        ReportFlow flow;
        flow.append(idStrip(m, c.value(QStringLiteral("ID")).asString()));
        return flow;
    });
    report->addGroup(id);

    // Each row prints its wrapped error lines, then its wrapped solution lines, then a separator.
    report->setDetail(ReportBand::flow([](const ReportMetrics& m, const ReportContext& c) {
        ReportFlow flow;
        flow.strips << textStrips(m, QStringLiteral("Erro:"), c.value(QStringLiteral("ERRO")).asString());
        flow.strips << textStrips(m, QStringLiteral("Solução:"), c.value(QStringLiteral("SOLUCAO")).asString());
        flow.append(separatorStrip());
        return flow;
    }));
    return report;
}

int ErrorReport::pageCount(QPagedPaintDevice& device) const
{
    // Builds the full report again on every call, like print and savePdf below.
    return report()->pageCount(device);
}

int ErrorReport::print(QPagedPaintDevice& device) const
{
    return report()->print(device);
}

bool ErrorReport::savePdf(const QString& fileName) const
{
    return report()->savePdf(fileName);
}
