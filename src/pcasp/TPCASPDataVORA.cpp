/*
 * Runs each statement through db::queryDataSet on the connection its source hands back. A scope
 * guard closes the reference connection after the result is read; the VORA connection is left as
 * the source gave it.
 */
#include "TPCASPDataVORA.h"

#include "core/db/Connection.h"
#include "core/db/QueryDataSet.h"

#include <QScopeGuard>

TPCASPDataVORA::TPCASPDataVORA(ConnectionSource conexao, ConnectionSource conexaoPCASP)
    : conexao_(std::move(conexao)), conexaoPCASP_(std::move(conexaoPCASP))
{
}

db::DataSet TPCASPDataVORA::ConsultaPCASP(const QString& sql, const QVariantList& parametros)
{
    db::Connection& conexao = conexaoPCASP_();
    // Closed whether or not the statement and its reading succeed.
    const auto fecha = qScopeGuard([&conexao] { conexao.close(); });
    return db::queryDataSet(conexao, sql, parametros);
}

db::DataSet TPCASPDataVORA::ConsultaVORA(const QString& sql, const QVariantList& parametros)
{
    return db::queryDataSet(conexao_(), sql, parametros);
}
