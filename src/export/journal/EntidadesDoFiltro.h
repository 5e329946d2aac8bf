#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace db {
class Transaction;
}

// The entities of TABEMPRESA whose journal lines an entity filter of the accounting files
// admits. The filter (" AND ..." over the journal's entity UG and kind IE under `alias`,
// and TABEMPRESA as E) decides by entity and by whether a line is of kind 2, so it is
// asked once per entity and kind instead of joining TABEMPRESA to every line.
struct EntidadesDoFiltro {
    QSet<qint64> doTipo2;     // for lines of kind 2 (IE = 2)
    QSet<qint64> dosOutros;   // for the others, a null kind among them

    // nullopt when the filter needs more of the line than its entity and kind.
    static std::optional<EntidadesDoFiltro> le(db::Transaction& tr, const QString& filtro, const QString& alias);
};
