/*
 * Builds the typed-text parameter and runs a search's statements through db::queryDataSet.
 */
#include "ConsultaCadastro.h"

#include "core/db/QueryDataSet.h"

QString parametroTextoDigitado()
{
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(kTamanhoTextoDigitado);
}

db::DataSet ConsultaCadastro::abre(db::Connection& conexao) const
{
    return db::queryDataSet(conexao, sql);
}

// The text "ab" binds as "%AB%" after filtro plus campo plus "CAST(? AS VARCHAR(1024))".
db::DataSet ConsultaCadastro::pesquisa(db::Connection& conexao, const QString& texto) const
{
    if (texto.isEmpty())
        return db::queryDataSet(conexao, filtro);
    return db::queryDataSet(conexao, filtro + campo + parametroTextoDigitado(),
                             {QStringLiteral("%") + texto.toUpper() + QStringLiteral("%")});
}
