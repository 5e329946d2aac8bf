/*
 * Builds annex I. One query lists every commitment dated in the months up to the reference month,
 * with amount columns supplied by AnexoValoresEmpenho. The rows are then grouped by budget unit,
 * project/activity and expense nature, with totals at each level and a grand total. The ORDER BY
 * keys and the order in which the three groups are added must agree, because each group breaks
 * where its field changes.
 */
#include "TFAnexoEmpenhos.h"

#include "AnexoValoresEmpenho.h"

const QString TFAnexoEmpenhos::kTitulo = QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS");

AnexoImpressao TFAnexoEmpenhos::Imprime()
{
    cabecalho_.titulo = kTitulo;
    // The header names the chosen month, while the query takes every month from January up to it.
    cabecalho_.referencia = cabecalho_.referenciaMes(parametros_.mes);

    QVariantList params;
    // The month is written into the SQL text with arg; %1 is the only placeholder, and the '%' of
    // the LIKE is followed by a quote, so arg leaves it as is. filtroEmpresa adds any values it
    // needs to params. A non-null _ANT column wins over the current unit, programme or nature.
    // VADEM > 0 drops zero and negative commitments, and LIKE '%' keeps only rows whose VINGRUPO
    // is not null.
    const QString sql
        = QStringLiteral("SELECT A.PKEMP, A.NEMPG, A.DATAE, COALESCE(A.CFPRO_ANT, B.CFPRO) AS CFPRO, "
                         "COALESCE(A.CODLO_ANT, B.CODLO) AS CODLO, D.NOME AS NOME_UNIDADE, "
                         "COALESCE(A.CATEC_ANT, A.CATEC) AS CATEC, B.PROJATIV, E.NOME AS NOME_PROJETO, "
                         "C.NOME AS FORNECEDOR")
        + AnexoValoresEmpenho::colunasSql(parametros_.mes, QStringLiteral("COALESCE(A.VADEM, 0)"))
        + QStringLiteral(" FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                         "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                         "INNER JOIN TABUNIDADE D ON D.PODER = B.PODER AND D.ORGAO = B.ORGAO AND D.UNIDADE = B.UNIDADE "
                         "INNER JOIN TABPROJATIV E ON E.PROJATIV = B.PROJATIV "
                         "WHERE (EXTRACT(MONTH FROM A.DATAE) <= %1) AND (A.VADEM > 0) AND (A.VINGRUPO LIKE '%')")
              .arg(parametros_.mes)
        + filtroEmpresa(QStringLiteral("B.EMPRESA"), params)
        + QStringLiteral(" ORDER BY COALESCE(A.CODLO_ANT, B.CODLO), B.PROJATIV, COALESCE(A.CATEC_ANT, A.CATEC), "
                         "A.DATAE, A.NEMPG");

    using K = ReportColumn::Kind;
    // The four fixed columns take 152 units. AnexoValoresEmpenho::colunas(25) appends the amount
    // columns after them, and campos() names the fields those columns total.
    const ReportColumns colunas(
        QList<ReportColumn>{{QStringLiteral("DATAE"), {QStringLiteral("Data do"), QStringLiteral("Empenho")}, 18, K::Date},
                            {QStringLiteral("NEMPG"), {QStringLiteral("Nº Emp.")}, 18, K::Text},
                            {QStringLiteral("CATEC"), {QStringLiteral("Nat. Despesa")}, 24, K::Text},
                            {QStringLiteral("FORNECEDOR"), {QStringLiteral("Nome do Credor")}, 92, K::Text}}
        + AnexoValoresEmpenho::colunas(25));

    auto report = relatorio(ReportPageFormat::landscapeA4(), &colunas);
    report->setData(consulta(sql, params));
    report->setTotalFields(AnexoValoresEmpenho::campos());

    // Makes a band-text function for a code field and its name field, e.g. CODLO "02.001" with
    // NOME_UNIDADE "SECRETARIA" gives "02.001 - SECRETARIA". The captured pointers refer to string
    // literals, so they outlive the report.
    const auto codigoENome = [](const char* codigo, const char* nome) {
        return [codigo, nome](const ReportContext& c) {
            return c.value(QLatin1String(codigo)).asTrimmed() + QStringLiteral(" - ")
                + c.value(QLatin1String(nome)).asTrimmed();
        };
    };
    ReportGroup unidade;
    unidade.fields = {QStringLiteral("CODLO")};
    unidade.header = colunas.labelBand(codigoENome("CODLO", "NOME_UNIDADE"));
    unidade.footer = colunas.totalsBand(QStringLiteral("TOTAL DA UNIDADE ORÇAMENTÁRIA"));
    report->addGroup(unidade);

    ReportGroup projeto;
    projeto.fields = {QStringLiteral("PROJATIV")};
    projeto.header = colunas.labelBand(codigoENome("PROJATIV", "NOME_PROJETO"));
    projeto.footer = colunas.totalsBand(QStringLiteral("TOTAL DO PROJETO ATIVIDADE"));
    report->addGroup(projeto);

    // The nature group has a footer but no header, so a change of nature shows only as a subtotal.
    ReportGroup elemento;
    elemento.fields = {QStringLiteral("CATEC")};
    elemento.footer = colunas.totalsBand(QStringLiteral("TOTAL DO ELEMENTO"), false);
    report->addGroup(elemento);

    report->setDetail(colunas.detailBand());
    report->setSummary(colunas.totalsBand(QStringLiteral("TOTAL GERAL")));
    return {report, std::nullopt};
}
