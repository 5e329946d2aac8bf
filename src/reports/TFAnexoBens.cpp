/*
 * Builds the annex of incorporated assets. One query lists each asset with an 'A' movement in the
 * period and no 'B' movement in it, valued at the sum of its movements up to the end date. The
 * rows feed a landscape report grouped by movable or immovable type, with each group's total after
 * it and a grand total at the end.
 */
#include "TFAnexoBens.h"

const QString TFAnexoBens::kTitulo = QStringLiteral("BENS INCORPORADOS");

AnexoImpressao TFAnexoBens::Imprime()
{
    cabecalho_.titulo = kTitulo;
    cabecalho_.referencia = cabecalho_.referenciaExercicio();

    const QDate ini = parametros_.DtIni;
    const QDate fim = parametros_.DtFim;
    // These are the placeholder values in order: the valuation cutoff, the period bounds for the
    // 'A' movements, then the same bounds again for the excluded 'B' movements.
    QVariantList params{fim, ini, fim, ini, fim};
    const QString sql
        = QStringLiteral("SELECT DISTINCT CASE WHEN SUBSTRING(P.BALCO_PAT FROM 1 FOR 4) = '3312' THEN 'BENS IMÓVEIS' "
                         "ELSE 'BENS MÓVEIS' END AS TIPO, M.DATA_MOV, P.BALCO_PAT, M.CODIGO_PAT_MOV, P.DISCR_PAT, "
                         "P.CHAPA_PAT, COALESCE((SELECT SUM(V.VALOR_MOV) FROM PT_MOVBEM V "
                         "WHERE V.CODIGO_PAT_MOV = P.CODIGO_PAT AND V.DATA_MOV <= ?), 0) AS VALOR "
                         "FROM PT_MOVBEM M INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV "
                         "LEFT JOIN PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT "
                         "LEFT JOIN PT_CADPATD SD ON SD.CODIGO_DES = SP.CODIGO_DES_SET "
                         "WHERE (M.TIPO_MOV = 'A') AND (M.DATA_MOV BETWEEN ? AND ?) "
                         "AND NOT EXISTS (SELECT 1 FROM PT_MOVBEM B WHERE B.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV "
                         "AND B.TIPO_MOV = 'B' AND B.DATA_MOV BETWEEN ? AND ?)")
        + filtroEmpresa(QStringLiteral("SD.EMPRESA_DES"), params) + QStringLiteral(" ORDER BY 1, 2");

    using K = ReportColumn::Kind;
    // The widths add up to 277 mm, the width of landscape A4 (297 mm) less its two 10 mm margins.
    const ReportColumns colunas(
        {{QStringLiteral("DATA_MOV"), {QStringLiteral("Data de Aquisição")}, 30, K::Date},
         {QStringLiteral("DISCR_PAT"), {QStringLiteral("ESPECIFICAÇÃO DO BEM")}, 207, K::Text},
         {QStringLiteral("VALOR"), {QStringLiteral("Valor")}, 40, K::Value}});

    auto report = relatorio(ReportPageFormat::landscapeA4(), &colunas);
    report->setData(consulta(sql, params));
    report->setTotalFields({QStringLiteral("VALOR")});

    // The query orders by TIPO first, so each type's rows are contiguous and form a single group.
    ReportGroup tipo;
    tipo.fields = {QStringLiteral("TIPO")};
    tipo.keepTogether = true;
    tipo.header = colunas.labelBand([](const ReportContext& c) { return c.value(QStringLiteral("TIPO")).asTrimmed(); });
    tipo.footer = colunas.totalsBand([](const ReportContext& c) {
        return QStringLiteral("TOTAL DO GRUPO: ") + c.value(QStringLiteral("TIPO")).asTrimmed();
    });
    report->addGroup(tipo);

    report->setDetail(colunas.detailBand());
    report->setSummary(colunas.totalsBand(QStringLiteral("TOTAL GERAL")));
    return {report, std::nullopt};
}
