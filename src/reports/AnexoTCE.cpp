/*
 * Shared plumbing for annex reports: a subclass's Imprime narrows its SQL with filtroEmpresa, runs
 * it through consulta and prints it in the Report from relatorio, which carries the heading built
 * once at construction.
 */
#include "AnexoTCE.h"

#include "ReportColumns.h"
#include "core/db/Transaction.h"
#include "session/Tdm.h"

// cabecalho_ reads the member parametros_, which is already filled because it is declared before
// cabecalho_; the moved-from argument would be empty.
AnexoTCE::AnexoTCE(Tdm& dm, AnexoParametros parametros)
    : dm_(dm), parametros_(std::move(parametros)), cabecalho_(AnexoCabecalho::doCliente(dm, parametros_))
{
}

ReportData AnexoTCE::consulta(const QString& sql, const QVariantList& params) const
{
    db::Transaction tr(dm_.Conexao(), db::Transaction::Mode::ReadOnly);
    ReportData data = ReportData::fromQuery(tr, sql, params);
    tr.commit();
    return data;
}

QString AnexoTCE::filtroEmpresa(const QString& coluna, QVariantList& params) const
{
    if (!parametros_.empresa)
        return {};
    // The value joins params at the moment of the call, so call this where its placeholder falls
    // among the statement's other ? marks.
    params << *parametros_.empresa;
    return QStringLiteral(" AND (%1 = ?)").arg(coluna);
}

std::shared_ptr<Report> AnexoTCE::relatorio(const ReportPageFormat& formato, const ReportColumns* colunas) const
{
    auto report = std::make_shared<Report>(formato);
    report->setDocumentName(cabecalho_.titulo);
    report->setPageHeader(cabecalho_.band(colunas));
    return report;
}
