/*
 * Wraps one save of a list's pending changes in a transaction with optional steps before and
 * after; mergeChangeLog runs only after commit, so any exception leaves the changes pending.
 */
#include "SalvaPendentes.h"

#include "core/db/Transaction.h"

void salvaPendentes(db::Connection& conexao, db::DataSet& lista, const QString& tabela, const QStringList& chaves,
                    db::DataSet::UpdateWhere onde, const std::function<void(db::Transaction&)>& antes,
                    const std::function<void(db::Transaction&)>& depois)
{
    db::Transaction tr(conexao);
    try {
        tr.start();
        if (antes)
            antes(tr);
        lista.applyUpdates(tr, tabela, chaves, onde);
        if (depois)
            depois(tr);
        tr.commit();
    } catch (...) {
        tr.rollback();
        throw;
    }
    lista.mergeChangeLog();
}
