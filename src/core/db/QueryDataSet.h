#pragma once

#include "DataSet.h"

#include <QString>
#include <QVariantList>

namespace db {

class Connection;

// Every row of a query, read in a read-only transaction of its own and held in memory.
DataSet queryDataSet(Connection& connection, const QString& sql, const QVariantList& params = {});

} // namespace db
