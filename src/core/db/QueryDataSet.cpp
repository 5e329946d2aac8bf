#include "QueryDataSet.h"

#include "ResultSet.h"
#include "Transaction.h"

namespace db {

DataSet queryDataSet(Connection& connection, const QString& sql, const QVariantList& params)
{
    Transaction tr(connection, Transaction::Mode::ReadOnly);
    ResultSet rs = tr.query(sql, params);
    DataSet result = DataSet::fromQuery(rs);
    tr.commit();
    return result;
}

} // namespace db
