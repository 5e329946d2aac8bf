#pragma once

#include "DataSet.h"

#include <QString>
#include <QStringList>

namespace db {

class Transaction;

// Turns a DataSet's change log into SQL on one table, in the caller's transaction.
namespace DataSetUpdates {

// Writes the pending changes to `table` in the order they were first made: INSERT of the
// non-NULL updatable fields (NULL ones are left to the column defaults and triggers),
// UPDATE of the changed updatable fields, DELETE; rows are found by the key fields'
// original values. Every value is a bound parameter; table and column names must be
// plain identifiers. An UPDATE or DELETE that finds no row raises DbError "Record not
// found or changed by another user". On any error the caller rolls back and the changes
// stay pending; after a commit the caller calls DataSet::mergeChangeLog().
void apply(const DataSet& dataSet, Transaction& transaction, const QString& table, const QStringList& keyFields,
           DataSet::UpdateWhere where = DataSet::UpdateWhere::KeyOnly);

} // namespace DataSetUpdates

} // namespace db
