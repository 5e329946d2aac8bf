#pragma once

#include "core/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
class Transaction;
} // namespace db

// Saves the pending changes of a relationship list: one read-committed transaction,
// `antes` (when given), the apply, `depois` (when given), commit. Any error rolls the
// whole transaction back, leaves the changes pending (so the user can correct them or
// try again) and is thrown on for the window to report.
void salvaPendentes(db::Connection& conexao, db::DataSet& lista, const QString& tabela, const QStringList& chaves,
                    db::DataSet::UpdateWhere onde = db::DataSet::UpdateWhere::KeyOnly,
                    const std::function<void(db::Transaction&)>& antes = {},
                    const std::function<void(db::Transaction&)>& depois = {});
