/*
 * Fills and paints the header shown on each annex page. doCliente refreshes the client data and
 * copies its fields, then takes the entity line from the parameters. The caller sets titulo and
 * referencia, often through referenciaMes or referenciaExercicio. band then turns a copy of the
 * struct into a ReportBand, whose height depends on whether column headings are painted under it.
 */
#include "AnexoCabecalho.h"

#include "ReportColumns.h"
#include "session/Tdm.h"

#include <optional>

AnexoCabecalho AnexoCabecalho::doCliente(Tdm& dm, const AnexoParametros& parametros)
{
    // The refresh comes first, so every field is read from the current client row.
    dm.refreshCliente();
    AnexoCabecalho c;
    c.CLNT1 = dm.cliente(QStringLiteral("CLNT1")).asTrimmed();
    c.MEXER = dm.cliente(QStringLiteral("MEXER")).asTrimmed();
    c.CID = dm.cliente(QStringLiteral("CID")).asTrimmed();
    c.PREN = dm.cliente(QStringLiteral("PREN")).asTrimmed();
    c.PRE = dm.cliente(QStringLiteral("PRE")).asTrimmed();
    c.entidade = parametros.linhaEntidade();
    return c;
}

QString AnexoCabecalho::referenciaMes(int mes) const
{
    return QStringLiteral("REFERÊNCIA : ") + AnexoParametros::nomeMes(mes).toUpper() + QStringLiteral(" DE ") + MEXER;
}

QString AnexoCabecalho::referenciaExercicio() const
{
    return QStringLiteral("EXERCÍCIO : ") + MEXER;
}

ReportBand AnexoCabecalho::band(const ReportColumns* colunas) const
{
    // The columns are copied into an optional, so the band's painter does not depend on the
    // caller's object staying alive.
    const std::optional<ReportColumns> columns = colunas ? std::optional<ReportColumns>(*colunas) : std::nullopt;
    const QFont nome = ReportMetrics::serif(14, true);
    const QFont titulo = ReportMetrics::serif(11, true);
    const QFont texto = ReportMetrics::serif(9);
    const QFont negrito = ReportMetrics::serif(9, true);
    const qreal top = 26;
    // The height is 26 plus the headings' height plus 1, or 28 without columns. For example,
    // headings 8 high give a band 35 high.
    const qreal height = top + (columns ? columns->headingHeight() + 1 : 2);
    // Capturing *this by value means later changes to the struct do not reach the band.
    return {height, [c = *this, columns, nome, titulo, texto, negrito, top](const ReportPainter& p,
                                                                               const ReportContext& ctx) {
                const qreal w = p.width();
                // The page numbers come from the context at paint time, for example "Página 2 de
                // 5".
                const QString pagina = QStringLiteral("Página %1 de %2").arg(ctx.page).arg(ctx.pages);
                p.text(QRectF(0, 0, w, 7), c.CLNT1, nome, Qt::AlignHCenter | Qt::AlignVCenter);
                // The page number shares the top row with the centred client name and is
                // right-aligned.
                p.text(QRectF(0, 0, w, 5), pagina, texto, Qt::AlignRight | Qt::AlignVCenter);
                p.text(QRectF(0, 7.5, w, 5.5), c.titulo, titulo, Qt::AlignHCenter | Qt::AlignVCenter);
                p.text(QRectF(0, 13, w, 4.5), c.referencia, negrito, Qt::AlignHCenter | Qt::AlignVCenter);
                // A long entity name on a portrait page: both texts smaller rather than one over the other.
                const QString prestacao = QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE ") + c.MEXER;
                QFont linha = negrito;
                const qreal largura = p.metrics().textWidth(negrito, c.entidade) + p.metrics().textWidth(negrito, prestacao);
                // Both texts shrink in the same proportion to fit a 4-unit margin. With w 190 and
                // largura 220 the factor is 186/220, so 9-point text becomes about 7.6 points.
                if (largura > w - 4)
                    linha.setPointSizeF(negrito.pointSizeF() * (w - 4) / largura);
                p.text(QRectF(0, 18, w, 4.5), c.entidade, linha);
                // The entity and prestacao share one row, with prestacao right-aligned.
                p.text(QRectF(0, 18, w, 4.5), prestacao, linha, Qt::AlignRight | Qt::AlignVCenter);
                // The headings start at 24, or a 0.3-wide line is drawn at 24 when there are no
                // columns.
                if (columns)
                    columns->paintHeadings(p, top - 2);
                else
                    p.hline(top - 2, 0.3);
            }};
}
