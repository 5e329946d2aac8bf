#include "TPCASPDataVORA.h"

#include "core/db/Connection.h"
#include "core/db/Transaction.h"

#include <QScopeGuard>

namespace {

db::DataSet consulta(db::Connection& conexao, const QString& sql, const QVariantList& parametros)
{
    db::Transaction tr(conexao, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(sql, parametros);
    db::DataSet ds = db::DataSet::fromQuery(rs);
    tr.commit();
    return ds;
}

} // namespace

TPCASPDataVORA::TPCASPDataVORA(ConnectionSource conexao, ConnectionSource conexaoPCASP)
    : conexao_(std::move(conexao)), conexaoPCASP_(std::move(conexaoPCASP))
{
}

db::DataSet TPCASPDataVORA::ConsultaPCASP(const QString& sql, const QVariantList& parametros)
{
    db::Connection& conexao = conexaoPCASP_();
    // Closed whether or not the statement and its reading succeed.
    const auto fecha = qScopeGuard([&conexao] { conexao.close(); });
    return consulta(conexao, sql, parametros);
}

db::DataSet TPCASPDataVORA::ConsultaVORA(const QString& sql, const QVariantList& parametros)
{
    return consulta(conexao_(), sql, parametros);
}
