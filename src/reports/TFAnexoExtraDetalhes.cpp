#include "TFAnexoExtraDetalhes.h"

#include "ReportFormat.h"

const QString TFAnexoExtraDetalhes::kTitulo
    = QStringLiteral("DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO ORÇAMENTO - DETALHADO");

AnexoImpressao TFAnexoExtraDetalhes::Imprime()
{
    cabecalho_.titulo = kTitulo;
    cabecalho_.referencia = cabecalho_.referenciaExercicio();

    QVariantList params{parametros_.DtIni, parametros_.DtFim};
    // Ordered by account before entity, a consolidated print starts the entity group again
    // when the entity changes between accounts. The entity before the date keeps an
    // account's postings of one entity together: every entity opens its balance on the
    // first day, and by date alone the entities of an account would alternate, each run a
    // group of its own.
    const QString sql
        = QStringLiteral("SELECT A.EMPRESA, E.NOME AS NEMPRESA, A.EXTRA, A.BALCO, A.TITCO, A.DTLAN, A.NOME, "
                         "A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO FROM RAZAO_EXTRA('%','%',?,?) A "
                         "INNER JOIN TABEMPRESA E ON A.EMPRESA = E.EMPRESA WHERE (NOT A.EXTRA IS NULL)")
        + filtroEmpresa(QStringLiteral("A.EMPRESA"), params) + QStringLiteral(" ORDER BY A.BALCO, A.EMPRESA, A.DTLAN");

    using K = ReportColumn::Kind;
    const ReportColumns colunas({{QStringLiteral("EXTRA"), {QStringLiteral("Ficha")}, 15, K::Code, 4},
                                 {QStringLiteral("DTLAN"), {QStringLiteral("Data Lanç")}, 22, K::Date},
                                 {QStringLiteral("NOME"), {QStringLiteral("Descrição")}, 80, K::Text},
                                 {QStringLiteral("SALDO_INICIAL"), {QStringLiteral("Saldo Balanço")}, 40, K::Value},
                                 {QStringLiteral("CREDI"), {QStringLiteral("Receitas")}, 40, K::Value},
                                 {QStringLiteral("DEBIT"), {QStringLiteral("Pagamentos")}, 40, K::Value},
                                 {QStringLiteral("SALDO"), {QStringLiteral("Saldo Final")}, 40, K::Value}});

    auto report = relatorio(ReportPageFormat::landscapeA4(), &colunas);
    report->setData(consulta(sql, params));
    report->setTotalFields({QStringLiteral("SALDO_INICIAL"), QStringLiteral("CREDI"), QStringLiteral("DEBIT"),
                            QStringLiteral("SALDO")});
    ReportGroup empresa;
    empresa.fields = {QStringLiteral("EMPRESA")};
    empresa.header = colunas.labelWithTotalsBand([](const ReportContext& c) {
        return ReportFormat::codigo(c.value(QStringLiteral("EMPRESA")).asInt(), 4) + QStringLiteral(" - ")
            + c.value(QStringLiteral("NEMPRESA")).asTrimmed();
    });
    report->addGroup(empresa);
    ReportGroup conta;
    conta.fields = {QStringLiteral("BALCO")};
    conta.keepTogether = true;
    conta.header = colunas.labelWithTotalsBand([](const ReportContext& c) {
        return c.value(QStringLiteral("BALCO")).asTrimmed() + QStringLiteral(" - ")
            + c.value(QStringLiteral("TITCO")).asTrimmed();
    });
    report->addGroup(conta);
    report->setDetail(colunas.detailBand());
    report->setSummary(colunas.totalsBand(QStringLiteral("TOTAL")));
    return {report, std::nullopt};
}
