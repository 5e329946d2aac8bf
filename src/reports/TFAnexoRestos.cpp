#include "TFAnexoRestos.h"

#include "AnexoValoresEmpenho.h"

const QString TFAnexoRestos::kTitulo = QStringLiteral("RELAÇÃO DE RESTOS A PAGAR DO EXERCÍCIO");

AnexoImpressao TFAnexoRestos::Imprime()
{
    cabecalho_.titulo = kTitulo;
    cabecalho_.referencia = cabecalho_.referenciaExercicio();

    QVariantList params{parametros_.DtFim};
    const QString sql
        = QStringLiteral("SELECT R.PKEMP, R.NEMPG, A.DATAE, COALESCE(A.CFPRO_ANT, B.CFPRO) AS CFPRO, "
                         "COALESCE(A.CATEC_ANT, A.CATEC) AS CATEC, C.NOME AS FORNECEDOR, A.PROCLIC AS LICITACAO")
        + AnexoValoresEmpenho::colunasSql(parametros_.mes, QStringLiteral("COALESCE(R.VADEM, 0)"))
        + QStringLiteral(" FROM CALCULA_APAGAR(?) R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP")
        + AnexoValoresEmpenho::juncoes()
        + QStringLiteral(" WHERE (EXTRACT(MONTH FROM A.DATAE) <= %1) AND (A.VADEM > 0) AND (B.EXTRA = 'N') "
                         "AND (A.VINGRUPO LIKE '%')")
              .arg(parametros_.mes)
        + filtroEmpresa(QStringLiteral("B.EMPRESA"), params)
        + AnexoValoresEmpenho::ordem();

    using K = ReportColumn::Kind;
    const ReportColumns colunas(
        QList<ReportColumn>{{QStringLiteral("DATAE"), {QStringLiteral("Data do"), QStringLiteral("Empenho")}, 17, K::Date},
                            {QStringLiteral("NEMPG"), {QStringLiteral("Nº Emp.")}, 16, K::Text},
                            {QStringLiteral("CFPRO"), {QStringLiteral("Função")}, 27, K::Text},
                            {QStringLiteral("CATEC"), {QStringLiteral("Nat. Despesa")}, 20, K::Text},
                            {QStringLiteral("LICITACAO"), {QStringLiteral("Nº Licit.")}, 17, K::Text},
                            {QStringLiteral("FORNECEDOR"), {QStringLiteral("Nome do Credor")}, 60, K::Text}}
        + AnexoValoresEmpenho::colunas(24));

    auto report = relatorio(ReportPageFormat::landscapeA4(), &colunas);
    report->setData(consulta(sql, params));
    AnexoValoresEmpenho::listaComTotalGeral(*report, colunas);
    return {report, std::nullopt};
}
