/*
 * Prints one page per decree or ordinance issued in the period. carrega lists the acts, and
 * decreto gathers each one's amount, credit kind and three data sets. Imprime then fixes each
 * act's texts in a PaginaDecreto and builds a report with one data row and one page group per act.
 * The group's header and footer build the act from wrapped paragraphs, with sub-reports for
 * supplemented allocations, resources by type and annulled allocations between them. portaria_
 * decides the wording and must be set by carrega before any text is built.
 */
#include "TFAnexoDecretos.h"

#include "ReportFormat.h"

#include <QLocale>

const QString TFAnexoDecretos::kNenhumDecreto = QStringLiteral("Nenhum Decreto encontrado no período selecionado!");

namespace {

// "08 de março de 2016"
QString dataLonga(const QDate& data)
{
    // The locale is static so it is built only once; it supplies the month's long Portuguese name.
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // The day is padded to two digits, so the 8th prints as 08.
    return QStringLiteral("%1 de %2 de %3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(brasil.monthName(data.month(), QLocale::LongFormat))
        .arg(data.year());
}

// The columns of both allocation lists; the decree and the sign of VALOR pick the rows.
const QString kDotacoes = QStringLiteral(
    "SELECT DD.FONINDUSO, DD.FONGRUPO, DD.FONCODIGO, A.FICHA, DD.VINGRUPO, DD.VINCODIGO, "
    "FI.NOME AS FONINDUSODESCR, FG.NOME AS FONGRUPODESCR, FC.NOME AS FONCODIGODESCR, "
    "VG.VINGRUPONOME AS VINGRUPODESCR, VC.VINCODIGONOME AS VINCODIGODESCR, "
    "DD.PODER, PD.NOME AS PODER_NOME, DD.ORGAO, TOR.NOME AS ORGAO_NOME, DD.UNIDADE, TU.NOME AS UNIDADE_NOME, "
    "PG.PROGRAMA, TP.NOME AS PROGRAMA_NOME, DD.CFPRO, CT.CATEC, CT.NOME, A.VALOR "
    "FROM DESALD A "
    "LEFT JOIN DESDIS DD ON DD.FICHA = A.FICHA "
    "LEFT JOIN TABCATEC CT ON CT.CATEGORIA = DD.CATEGORIA AND CT.GRUPO = DD.GRUPO "
    "AND CT.MODALIDADE = DD.MODALIDADE AND CT.ELEMENTO = DD.ELEMENTO AND CT.DESDOBRO = DD.DESDOBRO "
    "LEFT JOIN TABPODER PD ON PD.PODER = DD.PODER "
    "LEFT JOIN TABORGAO TOR ON TOR.ORGAO = DD.ORGAO AND TOR.PODER = DD.PODER "
    "LEFT JOIN TABUNIDADE TU ON TU.CODLO = DD.CODLO "
    "LEFT JOIN TABPROGRAMA PG ON PG.PROGRAMA = DD.PROGRAMA "
    "LEFT JOIN TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV "
    "LEFT JOIN FONINDUSO FI ON FI.FONINDUSO = DD.FONINDUSO "
    "LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = DD.FONGRUPO "
    "LEFT JOIN FONCODIGO FC ON FC.FONCODIGO = DD.FONCODIGO "
    "LEFT JOIN VINGRUPO VG ON VG.VINGRUPO = DD.VINGRUPO "
    "LEFT JOIN VINCODIGO VC ON VC.VINGRUPO = DD.VINGRUPO AND VC.VINCODIGO = DD.VINCODIGO "
    "WHERE A.DECRETO = ? ");

// The decree's lines. The descriptive tables are left-joined so that a line whose
// nature or action is missing from them still counts in the decree's amount.
const QString kLinhas = QStringLiteral(
    "SELECT DESALD.EXCECAO, DESALD.EXCECAO_JUST, DESALD.DECRETO, DESALD.FICHA, DESALD.VALOR, DESALD.IE, "
    "DESALD.NLANC, DESDIS.EMPRESA, DESDIS.FONINDUSO, DESDIS.FONGRUPO, DESDIS.FONCODIGO, TABCATEC.CATEC, "
    "TABCATEC.NOME, DESDIS.DOTAC, DESDIS.SATUA, DESDIS.CFPRO, TABPROJATIV.NOME AS PROJATIV, "
    "TABACAO.NOME AS ACAO, DESDIS.ESPECIAL, DESDIS.CREDITO "
    "FROM DESALD INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA "
    "LEFT JOIN TABCATEC ON TABCATEC.CATEGORIA = DESDIS.CATEGORIA AND TABCATEC.GRUPO = DESDIS.GRUPO "
    "AND TABCATEC.MODALIDADE = DESDIS.MODALIDADE AND TABCATEC.ELEMENTO = DESDIS.ELEMENTO "
    "AND TABCATEC.DESDOBRO = DESDIS.DESDOBRO "
    "LEFT JOIN TABPROJATIV ON TABPROJATIV.PROJATIV = DESDIS.PROJATIV "
    "LEFT JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV AND TABACAO.ACAO = DESDIS.ACAO "
    "WHERE DESALD.DECRETO = ? ORDER BY DESALD.NLANC");

// What a decree's page prints, kept with the report (the annex object is gone by the
// time a preview repaints).
struct PaginaDecreto {
    // The decree is held by value, and its data sets are what the sub-reports read when a page is
    // laid out.
    TFAnexoDecretos::Decreto decreto;
    QString titulo, ementa, preambulo, artigo1, artigo3, localData;
};

// A paragraph wrapped to the page width (from `esquerda`), as tall as its lines.
ReportStrip paragrafo(const ReportMetrics& m, const QString& texto, const QFont& fonte, Qt::Alignment alinhamento,
                      qreal esquerda = 0)
{
    // The width runs from esquerda to the right edge, so an offset of half the page puts the
    // paragraph in the right half.
    const qreal largura = m.pageWidth() - esquerda;
    // One millimetre is added to the measured height to leave a gap below the last line.
    const qreal altura = m.wrappedHeight(fonte, texto, largura) + 1;
    // Everything is captured by value because the strip may be painted after this function
    // returns.
    return {altura, [=](const ReportPainter& p) {
                p.wrappedText(QRectF(esquerda, 0, largura, altura), texto, fonte, alinhamento);
            }};
}

ReportStrip espaco(qreal altura)
{
    return {altura, [](const ReportPainter&) {}};
}

QString texto(const ReportContext& c, const char* campo)
{
    return c.value(QString::fromLatin1(campo)).asTrimmed();
}

// The supplemented or annulled allocations of a decree, by power, body and unit.
std::shared_ptr<const Report> dotacoes(const std::shared_ptr<const ReportData>& dados, const QString& titulo)
{
    // A missing or empty set produces no report at all.
    if (!dados || dados->isEmpty())
        return nullptr;
    using K = ReportColumn::Kind;
    const QFont fonte = ReportMetrics::serif(7);
    // The widths add up to 185.9 mm, which is Letter's 215.9 mm less two 15 mm margins.
    const ReportColumns colunas({{QStringLiteral("FICHA"), {QStringLiteral("Ficha")}, 10, K::Code, 4},
                                 {QStringLiteral("CFPRO"), {QStringLiteral("Funcional")}, 27, K::Text},
                                 {QStringLiteral("PROGRAMA_NOME"), {QStringLiteral("Projeto/Atividade")}, 66, K::Text},
                                 {QStringLiteral("CATEC"), {QStringLiteral("Natureza")}, 19, K::Text},
                                 {QStringLiteral("NOME"), {QStringLiteral("Especificação")}, 40, K::Text},
                                 {QStringLiteral("VALOR"), {QStringLiteral("Valor")}, 23.9, K::Value}},
                                fonte, ReportMetrics::serif(7, true));
    auto report = std::make_shared<Report>(ReportPageFormat::portraitLetter());
    report->setData(dados);
    // colunas and titulo are captured by value because the flow is laid out after this function
    // returns.
    report->setTitle(ReportBand::flow([colunas, titulo](const ReportMetrics& m, const ReportContext&) {
        ReportFlow flow;
        // The annulled list has a heading, while the supplemented list gets an empty title and
        // starts straight with the column headings.
        if (!titulo.isEmpty())
            flow.append(paragrafo(m, titulo, ReportMetrics::serif(10, true), Qt::AlignLeft));
        flow.append({colunas.headingHeight() + 0.5,
                     [colunas](const ReportPainter& p) { colunas.paintHeadings(p, 0); }});
        return flow;
    }));
    // Both allocation queries order by power, body and unit first, so each unit's rows are
    // contiguous and form one group.
    ReportGroup unidade;
    unidade.fields = {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("UNIDADE")};
    unidade.keepTogether = true;
    unidade.header = colunas.labelBand([](const ReportContext& c) {
        // The unit code prints first and again after power and body: for power 1, body 2 and unit
        // 3 it reads "Unidade: 3 - 1.2 - 3 - " followed by the unit's name.
        return QStringLiteral("Unidade: %1 - %2.%3 - %4")
            .arg(texto(c, "UNIDADE"), texto(c, "PODER"), texto(c, "ORGAO"), texto(c, "UNIDADE_NOME"));
    });
    report->addGroup(unidade);
    const ReportBand linha = colunas.detailBand();
    const qreal altura = colunas.rowHeight();
    // Each allocation takes two lines: the row of columns from detailBand, then a line with its
    // resource source and its link.
    report->setDetail(ReportBand::flow([linha, altura, fonte](const ReportMetrics& m, const ReportContext& c) {
        // The detail band's own layout is reused, so the values keep the same positions as the
        // headings.
        ReportFlow flow = linha.layOut(m, c);
        const QString fonteRecurso
            = QStringLiteral("F.R. Grupo: %1 %2 %3 %4   Vínculo: %5 %6 %7")
                  .arg(texto(c, "FONGRUPO"), texto(c, "FONINDUSO"), texto(c, "FONCODIGO"), texto(c, "FONGRUPODESCR"),
                       texto(c, "VINGRUPO"), texto(c, "VINCODIGO"), texto(c, "VINCODIGODESCR"));
        flow.append({altura, [fonteRecurso, fonte, altura](const ReportPainter& p) {
                         // The second line starts at 10.8 mm, past the 10 mm Ficha column, and
                         // spans the rest of the width at the height of a row.
                         p.text(QRectF(10.8, 0, p.width() - 10.8, altura), fonteRecurso, fonte);
                     }});
        return flow;
    }));
    report->setNoData(ReportBand());
    return report;
}

// The totals of the decree's resources by type (IE): the amount alone.
std::shared_ptr<const Report> totaisPorTipo(const std::shared_ptr<const ReportData>& dados)
{
    // The same rule as for the allocations applies: no set or no rows gives no report.
    if (!dados || dados->isEmpty())
        return nullptr;
    // Only the TOTAL amount prints; the IE column selected with it serves the query's grouping.
    const ReportColumns colunas(
        {{QStringLiteral("TOTAL"), {QStringLiteral("Total")}, 40, ReportColumn::Kind::Value}},
        ReportMetrics::serif(9));
    auto report = std::make_shared<Report>(ReportPageFormat::portraitLetter());
    report->setData(dados);
    report->setDetail(colunas.detailBand());
    report->setNoData(ReportBand());
    return report;
}

} // namespace

// Builds a decree from its list row (number, date and law). From the decree's lines it then
// derives the supplemented total, the credit kind and the three data sets that the page's
// sub-reports print.
TFAnexoDecretos::Decreto TFAnexoDecretos::decreto(const db::Value& numdec, const db::Value& dtlan,
                                                  const db::Value& lei) const
{
    Decreto d;
    d.numdec = static_cast<int>(numdec.asInt());
    d.dtlan = dtlan.asDate();
    d.lei = lei.asTrimmed();
    // A number of zero or less skips every query, leaving the amount, kind and data sets at their
    // defaults.
    if (d.numdec <= 0)
        return d;
    const ReportData linhas = consulta(kLinhas, {d.numdec});
    for (int row = 0; row < linhas.rowCount(); ++row) {
        // Amounts are summed in cents, rounded line by line: lines of 150.25 and 49.75 give 15025
        // + 4975 = 20000 cents.
        const double valor = linhas.value(row, QStringLiteral("VALOR")).asDouble();
        // Only positive lines count toward the amount opened; negative lines do not add to it.
        if (valor > 0)
            d.valor += qRound64(valor * 100);
    }
    // The credit kind is the allocation's of the decree's first line.
    if (!linhas.isEmpty()) {
        // The first line in NLANC order picks the allocation whose DOTAC and CREDITO decide the
        // kind of credit.
        const ReportData dotacao = consulta(QStringLiteral("select dotac,ESPECIAL,CREDITO from desdis where ficha= ?"),
                                            {linhas.value(0, QStringLiteral("FICHA")).variant()});
        if (!dotacao.isEmpty()) {
            const QString credito = dotacao.value(0, QStringLiteral("CREDITO")).asTrimmed();
            // A positive DOTAC or a CREDITO of 'OR' gives " suplementar ", and 'EX' gives "
            // extraordinário "; any other case leaves tipoCredito untouched. The surrounding
            // spaces fit the word between the fixed phrases of ementa and artigo1.
            if (dotacao.value(0, QStringLiteral("DOTAC")).asDouble() > 0 || credito == u"OR")
                d.tipoCredito = QStringLiteral(" suplementar ");
            else if (credito == u"EX")
                d.tipoCredito = QStringLiteral(" extraordinário ");
        }
    }
    // The supplemented allocations are the positive amounts, ordered by power, body, unit,
    // programme and sheet.
    d.suplementadas = std::make_shared<const ReportData>(
        consulta(kDotacoes
                     + QStringLiteral("AND A.VALOR > 0 ORDER BY DD.PODER, DD.ORGAO, DD.UNIDADE, PG.PROGRAMA, A.FICHA, "
                                      "DD.CFPRO, CT.CATEC, A.VALOR"),
                 {d.numdec}));
    // The annulled allocations are the negative amounts with IE 1 or 3; here the sheet sorts ahead
    // of the programme.
    d.anuladas = std::make_shared<const ReportData>(
        consulta(kDotacoes
                     + QStringLiteral("AND A.VALOR < 0 AND (A.IE = 1 OR A.IE = 3) ORDER BY DD.PODER, DD.ORGAO, "
                                      "DD.UNIDADE, A.FICHA, PG.PROGRAMA, DD.CFPRO, CT.CATEC, A.VALOR"),
                 {d.numdec}));
    // Totals are taken per IE other than 1 and cast to double precision so the amount reads as a
    // floating value.
    d.totaisPorTipo = std::make_shared<const ReportData>(
        consulta(QStringLiteral("select ie, Cast(sum(VALOR) as double precision) as Total from DESALD "
                                "WHERE DECRETO=? and ie<>1 group by ie"),
                 {d.numdec}));
    return d;
}

// Imprime calls this before building any text, because titulo, preambulo and artigo3 read
// portaria_.
void TFAnexoDecretos::carrega()
{
    const ReportData tipo = consulta(QStringLiteral("SELECT TABEMPRESA.TIPO FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = "
                                                    "(SELECT CADCLI.EMPRESA FROM CADCLI)"));
    // Any company kind other than 1 makes the acts print as ordinances instead of decrees.
    portaria_ = tipo.value(0, QStringLiteral("TIPO")).asTrimmed() != u"1";

    const ReportData lista = consulta(QStringLiteral("SELECT DISTINCT DECRETO AS NUMDEC, DTLAN, LEI FROM CADDECRETO "
                                                     "WHERE (DTLAN >= ? AND DTLAN <= ?) ORDER BY DECRETO"),
                                      {parametros_.DtIni, parametros_.DtFim});
    // The list is cleared first so that a second call does not list the decrees twice.
    decretos_.clear();
    for (int row = 0; row < lista.rowCount(); ++row)
        decretos_ << decreto(lista.value(row, QStringLiteral("NUMDEC")), lista.value(row, QStringLiteral("DTLAN")),
                             lista.value(row, QStringLiteral("LEI")));
}

AnexoImpressao TFAnexoDecretos::Imprime()
{
    cabecalho_.titulo = QStringLiteral("Emissão dos Decretos");
    cabecalho_.referencia = cabecalho_.referenciaExercicio();
    carrega();
    // When the period has no decree, no report is returned and the user gets a warning instead.
    if (decretos_.isEmpty())
        return {nullptr, UserMessage{QStringLiteral("Atenção"), kNenhumDecreto, UserMessage::Icon::Warning}};

    // The pages are held through a shared pointer that each band lambda captures, so their texts
    // outlive this call.
    auto paginas = std::make_shared<QList<PaginaDecreto>>();
    // The report's data is one row per decree holding only its index in paginas, so the third
    // decree gets PAGINA 2.
    ReportData lista({QStringLiteral("PAGINA")});
    for (const Decreto& d : decretos_) {
        lista.append({static_cast<int>(paginas->size())});
        // The amount's padding does not break: "R$" stays with its figures.
        const QString artigo = artigo1(d).replace(importancia(d.valor), QString(importancia(d.valor)).replace(
                                                                             QLatin1Char(' '), QChar::Nbsp));
        // The stored article uses the unbreakable amount: for 1.234,56 (8 characters) the
        // 17-character pad adds nine spaces, and each becomes a non-breaking space.
        paginas->append({d, titulo(d), ementa(d), preambulo(), artigo, artigo3(), localData(d)});
    }

    auto report = relatorio(ReportPageFormat::portraitLetter(), nullptr);
    report->setData(std::move(lista));
    // Finds the current row's page by its PAGINA index; the reference stays valid while paginas is
    // alive.
    const auto pagina = [paginas](const ReportContext& c) -> const PaginaDecreto& {
        return paginas->at(static_cast<int>(c.value(QStringLiteral("PAGINA")).asInt()));
    };
    // Each sub-report band builds its report per row from that decree's data, and builds none when
    // the set is empty.
    const ReportBand suplementadas = Report::subReport(
        [pagina](const ReportContext& c) { return dotacoes(pagina(c).decreto.suplementadas, QString()); });
    const ReportBand recursos
        = Report::subReport([pagina](const ReportContext& c) { return totaisPorTipo(pagina(c).decreto.totaisPorTipo); });
    const ReportBand anuladas = Report::subReport(
        [pagina](const ReportContext& c) { return dotacoes(pagina(c).decreto.anuladas, QStringLiteral("Anulação:")); });

    ReportGroup grupo;
    grupo.fields = {QStringLiteral("PAGINA")};
    // Grouping on the unique PAGINA value gives one group per decree, and newPage puts each group
    // on its own page.
    grupo.newPage = true;
    // The header carries the whole body of the act in print order, and the sub-reports are laid
    // out within it in the row's context.
    grupo.header = ReportBand::flow([=](const ReportMetrics& m, const ReportContext& c) {
        const PaginaDecreto& p = pagina(c);
        const QFont texto = ReportMetrics::serif(10);
        ReportFlow flow;
        flow.append(paragrafo(m, p.titulo, ReportMetrics::serif(12, true), Qt::AlignHCenter));
        // The summary is italic, right-aligned and starts at half the page width.
        flow.append(paragrafo(m, p.ementa, ReportMetrics::serif(10, false, true), Qt::AlignRight, m.pageWidth() / 2));
        flow.append(paragrafo(m, p.preambulo, texto, Qt::AlignJustify));
        flow.append(paragrafo(m, p.artigo1, texto, Qt::AlignJustify));
        flow.append(suplementadas.layOut(m, c));
        flow.append(espaco(2));
        flow.append(paragrafo(m, artigo2(), texto, Qt::AlignJustify));
        flow.append(recursos.layOut(m, c));
        flow.append(espaco(2));
        flow.append(anuladas.layOut(m, c));
        return flow;
    });
    // The name and title are copied from the header when the report is built, so the footer never
    // reads cabecalho_ later.
    grupo.footer = ReportBand::flow([pagina, prefeito = cabecalho_.PREN, cargo = cabecalho_.PRE](
                                        const ReportMetrics& m, const ReportContext& c) {
        const PaginaDecreto& p = pagina(c);
        const QFont texto = ReportMetrics::serif(10);
        ReportFlow flow;
        flow.append(espaco(4));
        flow.append(paragrafo(m, p.artigo3, texto, Qt::AlignJustify));
        flow.append(paragrafo(m, p.localData, texto, Qt::AlignHCenter));
        flow.append({14, [](const ReportPainter& painter) {
                          const qreal w = painter.width();
                          painter.line({w * 0.3, 12}, {w * 0.7, 12});
                      }});
        flow.append(paragrafo(m, prefeito, ReportMetrics::serif(10, true), Qt::AlignHCenter));
        flow.append(paragrafo(m, cargo, texto, Qt::AlignHCenter));
        flow.append(espaco(4));
        flow.append(paragrafo(m, QStringLiteral("DADOS DE ENCERRAMENTO"), ReportMetrics::serif(9, true),
                              Qt::AlignLeft));
        return flow;
    });
    report->addGroup(grupo);
    return {report, std::nullopt};
}

// The whole heading is upper-cased, month name included: "DECRETO Nº ", the number, " , DE ", the
// long date, " - LEI N." and the law.
QString TFAnexoDecretos::titulo(const Decreto& d) const
{
    return ((portaria_ ? QStringLiteral("PORTARIA Nº ") : QStringLiteral("DECRETO Nº ")) + QString::number(d.numdec)
            + QStringLiteral(" , DE ") + dataLonga(d.dtlan) + QStringLiteral(" - LEI N.") + d.lei)
        .toUpper();
}

QString TFAnexoDecretos::ementa(const Decreto& d)
{
    return QStringLiteral("Abre no orçamento vigente crédito adicional") + d.tipoCredito
        + QStringLiteral("e da outras providências\n\n");
}

QString TFAnexoDecretos::preambulo() const
{
    // The city comes from the header, and the closing verb follows the kind of act: " resolve:"
    // for an ordinance and " DECRETA:" for a decree.
    return QStringLiteral("O(A) PREFEITO(A) MUNICIPAL DE ") + cabecalho_.CID
        + QStringLiteral(", no uso de suas atribuições legais.\n\n")
        + (portaria_ ? QStringLiteral(" resolve:") : QStringLiteral(" DECRETA:")) + QLatin1Char('\n');
}

QString TFAnexoDecretos::artigo1(const Decreto& d)
{
    return QStringLiteral("Artigo 1o.- Fica aberto no orçamento vigente, um crédito adicional") + d.tipoCredito
        + QStringLiteral("na importância de ") + importancia(d.valor)
        + QStringLiteral(" distribuídos as seguintes dotações:\n\n");
}

QString TFAnexoDecretos::artigo2()
{
    return QStringLiteral("Artigo 2o.- O crédito aberto na forma do artigo anterior será coberto com recursos "
                          "provenientes de: ");
}

QString TFAnexoDecretos::artigo3() const
{
    // "Est" plus the ending gives either "Esta portaria" or "Este decreto".
    return QStringLiteral("Artigo 3o.- Est") + (portaria_ ? QStringLiteral("a portaria") : QStringLiteral("e decreto"))
        + QStringLiteral(" entra em vigor na data de sua publicação.\n\n");
}

QString TFAnexoDecretos::localData(const Decreto& d) const
{
    return cabecalho_.CID + QStringLiteral(", ") + dataLonga(d.dtlan);
}

QString TFAnexoDecretos::importancia(qint64 centavos)
{
    // The cents become reais, are formatted for pt-BR and are right-aligned in 17 characters after
    // "R$", so 123456 cents gives "R$", nine spaces and "1.234,56".
    return QStringLiteral("R$") + QStringLiteral("%1").arg(ReportFormat::valor(double(centavos) / 100), 17);
}
