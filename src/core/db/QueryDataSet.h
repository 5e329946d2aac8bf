#pragma once

#include "DataSet.h"

#include <QString>
#include <QVariantList>

namespace db {

class Connection;
class ResultSet;

// Fields from the result's columns (named as the query names them, the field type from
// the column's kind), then every row of it; no pending changes.
DataSet queryDataSet(ResultSet& result);

// Every row of a query, read in a read-only transaction of its own and held in memory.
DataSet queryDataSet(Connection& connection, const QString& sql, const QVariantList& params = {});

} // namespace db
