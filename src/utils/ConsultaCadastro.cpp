#include "ConsultaCadastro.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"

namespace {

db::DataSet consulta(db::Connection& conexao, const QString& sql, const QVariantList& params = {})
{
    db::Transaction tr(conexao, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(sql, params);
    db::DataSet resultado = db::DataSet::fromQuery(rs);
    tr.commit();
    return resultado;
}

} // namespace

QString parametroTextoDigitado()
{
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(kTamanhoTextoDigitado);
}

db::DataSet ConsultaCadastro::abre(db::Connection& conexao) const
{
    return consulta(conexao, sql);
}

db::DataSet ConsultaCadastro::pesquisa(db::Connection& conexao, const QString& texto) const
{
    if (texto.isEmpty())
        return consulta(conexao, filtro);
    return consulta(conexao, filtro + campo + parametroTextoDigitado(),
                    {QStringLiteral("%") + texto.toUpper() + QStringLiteral("%")});
}
