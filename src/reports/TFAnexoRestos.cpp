/*
 * Builds annex II. CALCULA_APAGAR, evaluated at the end of the period, gives the payable
 * commitments. These are joined to their commitment, appropriation, supplier, unit and
 * project/activity and listed without groups, with a grand total of the amount columns.
 */
#include "TFAnexoRestos.h"

#include "AnexoValoresEmpenho.h"

const QString TFAnexoRestos::kTitulo = QStringLiteral("RELAÇÃO DE RESTOS A PAGAR DO EXERCÍCIO");

AnexoImpressao TFAnexoRestos::Imprime()
{
    cabecalho_.titulo = kTitulo;
    cabecalho_.referencia = cabecalho_.referenciaExercicio();

    // DtFim fills the ? of CALCULA_APAGAR, while the month goes into the text with arg.
    QVariantList params{parametros_.DtFim};
    // Only commitments dated up to the month remain, and only those with VADEM above zero, an
    // appropriation with EXTRA 'N' and a non-null VINGRUPO. A non-null _ANT value replaces the
    // current programme and nature.
    const QString sql
        = QStringLiteral("SELECT R.PKEMP, R.NEMPG, A.DATAE, COALESCE(A.CFPRO_ANT, B.CFPRO) AS CFPRO, "
                         "COALESCE(A.CATEC_ANT, A.CATEC) AS CATEC, C.NOME AS FORNECEDOR, A.PROCLIC AS LICITACAO")
        + AnexoValoresEmpenho::colunasSql(parametros_.mes, QStringLiteral("COALESCE(R.VADEM, 0)"))
        + QStringLiteral(" FROM CALCULA_APAGAR(?) R INNER JOIN DESPES A ON A.PKEMP = R.PKEMP "
                         "INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                         "INNER JOIN TABUNIDADE D ON D.PODER = B.PODER AND D.ORGAO = B.ORGAO AND D.UNIDADE = B.UNIDADE "
                         "INNER JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV "
                         "WHERE (EXTRACT(MONTH FROM A.DATAE) <= %1) AND (A.VADEM > 0) AND (B.EXTRA = 'N') "
                         "AND (A.VINGRUPO LIKE '%')")
              .arg(parametros_.mes)
        + filtroEmpresa(QStringLiteral("B.EMPRESA"), params)
        + QStringLiteral(" ORDER BY COALESCE(A.CODLO_ANT, B.CODLO), B.PROJATIV, COALESCE(A.CATEC_ANT, A.CATEC), "
                         "A.DATAE, A.NEMPG");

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
    report->setTotalFields(AnexoValoresEmpenho::campos());
    // With no groups, the ORDER BY (unit, project/activity, nature, date, number) is the only
    // structure the list has.
    report->setDetail(colunas.detailBand());
    report->setSummary(colunas.totalsBand(QStringLiteral("Total Geral")));
    return {report, std::nullopt};
}
