/*
 * Builds annex VI from the RAZAO_EXTRA ledger of the period. The query sums each entity's items,
 * and the report shows them under one header per entity carrying that entity's totals, followed by
 * a grand total.
 */
#include "TFAnexoExtra.h"

#include "ReportFormat.h"

const QString TFAnexoExtra::kTitulo
    = QStringLiteral("DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO");

AnexoImpressao TFAnexoExtra::Imprime()
{
    cabecalho_.titulo = kTitulo;
    cabecalho_.referencia = cabecalho_.referenciaExercicio();

    // DtIni and DtFim fill the two ? of RAZAO_EXTRA in that order. filtroEmpresa receives the list
    // after them, so any placeholder it adds comes later in the text.
    QVariantList params{parametros_.DtIni, parametros_.DtFim};
    // Rows with a null EXTRA are left out. There is one row per entity, item number and title,
    // sorted by entity and then title, so the entity group breaks once per entity.
    const QString sql
        = QStringLiteral("SELECT A.EMPRESA, E.NOME, A.EXTRA, A.TITCO AS DESCRICAO, SUM(A.SALDO_INICIAL) AS SALDO_INICIAL, "
                         "SUM(A.CREDI) AS CREDIT, SUM(A.DEBIT) AS DEBIT, SUM(A.SALDO) AS SALDO "
                         "FROM RAZAO_EXTRA('%','%',?,?) A INNER JOIN TABEMPRESA E ON A.EMPRESA = E.EMPRESA "
                         "WHERE (NOT A.EXTRA IS NULL)")
        + filtroEmpresa(QStringLiteral("E.EMPRESA"), params)
        + QStringLiteral(" GROUP BY A.EMPRESA, E.NOME, A.EXTRA, A.TITCO ORDER BY A.EMPRESA, A.TITCO");

    using K = ReportColumn::Kind;
    // The widths sum to 277 (15 + 102 + four columns of 40), the same total as annex V's columns.
    const ReportColumns colunas({{QStringLiteral("EXTRA"), {QStringLiteral("Ficha")}, 15, K::Code, 4},
                                 {QStringLiteral("DESCRICAO"), {QStringLiteral("Descrição")}, 102, K::Text},
                                 {QStringLiteral("SALDO_INICIAL"), {QStringLiteral("Saldo Balanço")}, 40, K::Value},
                                 {QStringLiteral("CREDIT"), {QStringLiteral("Receitas")}, 40, K::Value},
                                 {QStringLiteral("DEBIT"), {QStringLiteral("Pagamentos")}, 40, K::Value},
                                 {QStringLiteral("SALDO"), {QStringLiteral("Saldo Final")}, 40, K::Value}});

    auto report = relatorio(ReportPageFormat::landscapeA4(), &colunas);
    report->setData(consulta(sql, params));
    report->setTotalFields({QStringLiteral("SALDO_INICIAL"), QStringLiteral("CREDIT"), QStringLiteral("DEBIT"),
                            QStringLiteral("SALDO")});
    ReportGroup empresa;
    empresa.fields = {QStringLiteral("EMPRESA")};
    empresa.header = colunas.labelWithTotalsBand([](const ReportContext& c) {
        return ReportFormat::codigo(c.value(QStringLiteral("EMPRESA")).asInt(), 4) + QStringLiteral(" - ")
            + c.value(QStringLiteral("NOME")).asTrimmed();
    });
    report->addGroup(empresa);
    report->setDetail(colunas.detailBand());
    report->setSummary(colunas.totalsBand(QStringLiteral("TOTAL")));
    return {report, std::nullopt};
}
