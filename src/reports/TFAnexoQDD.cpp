/*
 * Builds annex V. One query sums VADEM per appropriation and nature up to the chosen month, and
 * calculaColunas adds three computed columns that place each sum under project, activity or
 * special operation. The report groups the rows by power, budget unit and programme
 * classification, with totals at each level and overall.
 */
#include "TFAnexoQDD.h"

const QString TFAnexoQDD::kTitulo = QStringLiteral("QUADRO DE DETALHAMENTO DA DESPESA (EXECUÇÃO)");

namespace {

// VADEM in the column that the kind of the project/activity (TIPO) names: 1 project,
// 2 activity, 3 or 4 special operation; the other two stay empty.
void calculaColunas(ReportData& dados)
{
    // TIPO is compared as trimmed text, so "2 " still counts as activity. A TIPO outside 1 to 4
    // leaves all three columns empty, while its VADEM still shows under TOTAL.
    const struct {
        const char* coluna;
        QStringList tipos;
    } colunas[] = {{"VAL_PROJETO", {QStringLiteral("1")}},
                   {"VAL_ATIVIDADE", {QStringLiteral("2")}},
                   {"VAL_OPESPECIAL", {QStringLiteral("3"), QStringLiteral("4")}}};
    for (const auto& c : colunas) {
        // Each lambda holds its own copy of tipos, because colunas is local to this function. For
        // example, TIPO "3" with VADEM 1500.00 gives VAL_OPESPECIAL 1500.00 and null in the other
        // two columns.
        dados.addColumn(QString::fromLatin1(c.coluna), [tipos = c.tipos](const ReportData& d, int row) {
            return tipos.contains(d.value(row, QStringLiteral("TIPO")).asTrimmed())
                ? d.value(row, QStringLiteral("VADEM")).variant()
                : QVariant();
        });
    }
}

// Joins the value of nome, then " - ", then the value of codigo. With NPODER "EXECUTIVO" and PODER
// "1" the header reads "EXECUTIVO - 1", name first.
QString cabecalhoGrupo(const ReportContext& c, const char* nome, const char* codigo)
{
    return c.value(QString::fromLatin1(nome)).asTrimmed() + QStringLiteral(" - ")
        + c.value(QString::fromLatin1(codigo)).asTrimmed();
}

} // namespace

AnexoImpressao TFAnexoQDD::Imprime()
{
    cabecalho_.titulo = kTitulo;
    cabecalho_.referencia = cabecalho_.referenciaExercicio();

    // The month fills the ? of the date condition, ahead of any value filtroEmpresa adds. DD.EXTRA
    // <> 'S' drops extra-budget appropriations, and drops those whose EXTRA is null as well.
    QVariantList params{parametros_.mes};
    const QString sql
        = QStringLiteral("SELECT DD.FICHA, DD.PODER, PD.NOME NPODER, DD.CODLO, TU.NOME LOCAL, DD.CFPRO, TP.NOME, "
                         "TP.PROJATIV, DP.CATEC, CT.NOME CATEGORIA, TP.TIPO, SUM(DP.VADEM) VADEM FROM DESPES DP "
                         "INNER JOIN DESDIS DD ON DP.FICHA = DD.FICHA "
                         "INNER JOIN TABUNIDADE TU ON TU.PODER = DD.PODER AND TU.ORGAO = DD.ORGAO "
                         "AND TU.UNIDADE = DD.UNIDADE "
                         "INNER JOIN TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV "
                         "INNER JOIN TABCATEC CT ON CT.CATEC = DP.CATEC "
                         "INNER JOIN TABPODER PD ON PD.PODER = DD.PODER "
                         "WHERE (EXTRACT(MONTH FROM DP.DATAE)<=?) AND (DD.EXTRA <> 'S')")
        + filtroEmpresa(QStringLiteral("DD.EMPRESA"), params)
        + QStringLiteral(" GROUP BY DD.FICHA, DD.PODER, PD.NOME, DD.CODLO, TU.NOME, DD.CFPRO, TP.NOME, TP.PROJATIV, "
                         "DP.CATEC, CT.NOME, TP.TIPO ORDER BY DD.PODER, DD.CODLO, DD.CFPRO, DP.CATEC, DD.FICHA");
    // The computed columns are added before the data is moved into the report.
    ReportData dados = consulta(sql, params);
    calculaColunas(dados);

    using K = ReportColumn::Kind;
    // The widths sum to 277: 14 + 22 + 111 + four columns of 32.5.
    const ReportColumns colunas({{QStringLiteral("FICHA"), {QStringLiteral("Ficha")}, 14, K::Code, 4},
                                 {QStringLiteral("CATEC"), {QStringLiteral("Código")}, 22, K::Text},
                                 {QStringLiteral("CATEGORIA"), {QStringLiteral("ESPECIFICAÇÃO")}, 111, K::Text},
                                 {QStringLiteral("VAL_PROJETO"), {QStringLiteral("Projeto")}, 32.5, K::Value},
                                 {QStringLiteral("VAL_ATIVIDADE"), {QStringLiteral("Atividade")}, 32.5, K::Value},
                                 {QStringLiteral("VAL_OPESPECIAL"), {QStringLiteral("Op. Especial")}, 32.5, K::Value},
                                 {QStringLiteral("VADEM"), {QStringLiteral("TOTAL")}, 32.5, K::Value}});

    auto report = relatorio(ReportPageFormat::landscapeA4(), &colunas);
    report->setData(std::move(dados));
    report->setTotalFields({QStringLiteral("VAL_PROJETO"), QStringLiteral("VAL_ATIVIDADE"),
                            QStringLiteral("VAL_OPESPECIAL"), QStringLiteral("VADEM")});
    // The groups are listed outermost first, matching ORDER BY DD.PODER, DD.CODLO, DD.CFPRO. Each
    // header lambda copies g, whose pointers refer to literals.
    const struct {
        const char* campo;
        const char* nome;
    } grupos[] = {{"PODER", "NPODER"}, {"CODLO", "LOCAL"}, {"CFPRO", "NOME"}};
    for (const auto& g : grupos) {
        ReportGroup grupo;
        grupo.fields = {QString::fromLatin1(g.campo)};
        grupo.header = colunas.labelWithTotalsBand(
            [g](const ReportContext& c) { return cabecalhoGrupo(c, g.nome, g.campo); });
        report->addGroup(grupo);
    }
    report->setDetail(colunas.detailBand());
    report->setSummary(colunas.totalsBand(QStringLiteral("TOTAL")));
    return {report, std::nullopt};
}
