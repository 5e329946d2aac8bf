#include "EntidadesDoFiltro.h"

#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"

std::optional<EntidadesDoFiltro> EntidadesDoFiltro::le(db::Transaction& tr, const QString& filtro,
                                                       const QString& alias)
{
    // Every entity with a line of kind 2 and one of kind 1 (standing for every other kind:
    // the filters only ask whether the kind is 2), under the journal's alias.
    EntidadesDoFiltro entidades;
    try {
        db::ResultSet rs = tr.query(
            QStringLiteral("SELECT ") + alias + QStringLiteral(".UG, ") + alias
            + QStringLiteral(".IE FROM (SELECT T.EMPRESA AS UG, K.IE FROM TABEMPRESA T CROSS JOIN "
                             "(SELECT 2 AS IE FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE) K) ")
            + alias + QStringLiteral(" INNER JOIN TABEMPRESA E ON E.EMPRESA = ") + alias
            + QStringLiteral(".UG WHERE 1 = 1") + filtro);
        while (rs.next())
            (rs.value(1).asInt() == 2 ? entidades.doTipo2 : entidades.dosOutros).insert(rs.value(0).asInt());
    } catch (const db::DbError&) {
        return std::nullopt;
    }
    return entidades;
}
