/*
 * Copies BALCO_TCE into COD_TCE, first for DESDIS and then for RECDIS, and afterwards clears
 * BALCO_TCE. Each table runs in its own transaction, and only when its count query finds no row
 * with a non-empty COD_TCE.
 */
#include "MigracaoCodigosTce.h"

#include "core/db/Transaction.h"

#include <QString>

namespace {

void migra(db::Connection& conexao, const QString& contagem, const QString& copia, const QString& limpa)
{
    db::Transaction tr(conexao);
    bool vazia = false;
    {
        db::ResultSet rs = tr.query(contagem);
        // An empty result or a non-zero count leaves the table untouched; the commit still runs.
        vazia = rs.next() && rs.value(QStringLiteral("TOT")).asInt() == 0;
    }
    if (vazia) {
        tr.execute(copia);
        tr.execute(limpa);
    }
    tr.commit();
}

} // namespace

void MigraCodigosTce(db::Connection& conexao)
{
    migra(conexao, QStringLiteral("SELECT COUNT(*) AS TOT FROM DESDIS WHERE COALESCE(COD_TCE, '') <> ''"),
          QStringLiteral("UPDATE DESDIS SET COD_TCE = BALCO_TCE"), QStringLiteral("UPDATE DESDIS SET BALCO_TCE = NULL"));
    migra(conexao, QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS WHERE COALESCE(COD_TCE, '') <> ''"),
          QStringLiteral("UPDATE RECDIS SET COD_TCE = BALCO_TCE"), QStringLiteral("UPDATE RECDIS SET BALCO_TCE = NULL"));
}
