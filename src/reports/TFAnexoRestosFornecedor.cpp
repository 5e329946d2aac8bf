#include "TFAnexoRestosFornecedor.h"

#include "AnexoValoresEmpenho.h"

const QString TFAnexoRestosFornecedor::kTitulo = QStringLiteral("RELAÇÃO DE RESTOS A PAGAR POR FORNCEDOR");

AnexoImpressao TFAnexoRestosFornecedor::Imprime()
{
    cabecalho_.titulo = kTitulo;
    cabecalho_.referencia = cabecalho_.referenciaExercicio();

    QVariantList params{parametros_.DtFim};
    const QString sql
        = QStringLiteral("SELECT R.PKEMP, C.NOME AS FORNECEDOR, R.NEMPG, A.DATAE")
        + AnexoValoresEmpenho::colunasSql(parametros_.mes, QStringLiteral("COALESCE(R.VADEM, 0)"))
        + QStringLiteral(" FROM CALCULA_APAGAR(?) R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP")
        + AnexoValoresEmpenho::juncoes()
        + QStringLiteral(" WHERE (EXTRACT(MONTH FROM A.DATAE) <= %1) AND (A.VADEM > 0) "
                         "AND ((B.EXTRA = 'N') OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%')) AND (A.VINGRUPO LIKE '%')")
              .arg(parametros_.mes)
        + filtroEmpresa(QStringLiteral("B.EMPRESA"), params) + QStringLiteral(" ORDER BY C.NOME");

    using K = ReportColumn::Kind;
    const ReportColumns colunas(
        QList<ReportColumn>{{QStringLiteral("DATAE"), {QStringLiteral("Data do"), QStringLiteral("Empenho")}, 20, K::Date},
                            {QStringLiteral("NEMPG"), {QStringLiteral("Nº Emp.")}, 20, K::Text},
                            {QStringLiteral("FORNECEDOR"), {QStringLiteral("Nome do Credor")}, 112, K::Text}}
        + AnexoValoresEmpenho::colunas(25));

    auto report = relatorio(ReportPageFormat::landscapeA4(), &colunas);
    report->setData(consulta(sql, params));
    AnexoValoresEmpenho::listaComTotalGeral(*report, colunas);
    return {report, std::nullopt};
}
