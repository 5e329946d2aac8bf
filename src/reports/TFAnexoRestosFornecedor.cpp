/*
 * Builds annex III: the payables of CALCULA_APAGAR at the end of the period, one row each, sorted
 * by supplier name and closed by a grand total only.
 */
#include "TFAnexoRestosFornecedor.h"

#include "AnexoValoresEmpenho.h"

const QString TFAnexoRestosFornecedor::kTitulo = QStringLiteral("RELAÇÃO DE RESTOS A PAGAR POR FORNCEDOR");

AnexoImpressao TFAnexoRestosFornecedor::Imprime()
{
    cabecalho_.titulo = kTitulo;
    cabecalho_.referencia = cabecalho_.referenciaExercicio();

    QVariantList params{parametros_.DtFim};
    // Besides appropriations with EXTRA 'N', this query admits extra-budget ones whose BALCO
    // starts with 3211. The joins to TABUNIDADE and TABPROJATIV add no column, but as inner joins
    // they still drop any payable whose appropriation has no matching unit or project/activity.
    const QString sql
        = QStringLiteral("SELECT R.PKEMP, C.NOME AS FORNECEDOR, R.NEMPG, A.DATAE")
        + AnexoValoresEmpenho::colunasSql(parametros_.mes, QStringLiteral("COALESCE(R.VADEM, 0)"))
        + QStringLiteral(" FROM CALCULA_APAGAR(?) R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP "
                         "INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                         "INNER JOIN TABUNIDADE D ON D.PODER = B.PODER AND D.ORGAO = B.ORGAO AND D.UNIDADE = B.UNIDADE "
                         "INNER JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV "
                         "WHERE (EXTRACT(MONTH FROM A.DATAE) <= %1) AND (A.VADEM > 0) "
                         "AND ((B.EXTRA = 'N') OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%')) AND (A.VINGRUPO LIKE '%')")
              .arg(parametros_.mes)
        + filtroEmpresa(QStringLiteral("B.EMPRESA"), params) + QStringLiteral(" ORDER BY C.NOME");

    using K = ReportColumn::Kind;
    // The fixed columns take 152 units, as in annex I, and the amount columns get 25.
    const ReportColumns colunas(
        QList<ReportColumn>{{QStringLiteral("DATAE"), {QStringLiteral("Data do"), QStringLiteral("Empenho")}, 20, K::Date},
                            {QStringLiteral("NEMPG"), {QStringLiteral("Nº Emp.")}, 20, K::Text},
                            {QStringLiteral("FORNECEDOR"), {QStringLiteral("Nome do Credor")}, 112, K::Text}}
        + AnexoValoresEmpenho::colunas(25));

    auto report = relatorio(ReportPageFormat::landscapeA4(), &colunas);
    report->setData(consulta(sql, params));
    report->setTotalFields(AnexoValoresEmpenho::campos());
    // The rows of one supplier are adjacent but get no subtotal, since no group is added.
    report->setDetail(colunas.detailBand());
    report->setSummary(colunas.totalsBand(QStringLiteral("Total Geral")));
    return {report, std::nullopt};
}
