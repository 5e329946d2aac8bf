/*
 * Builds a DbError from the server's text, ISC codes and SQLCODE; hasCode searches those codes
 * linearly.
 */
#include "DbError.h"

#include <algorithm>

namespace db {

DbError::DbError(QString message, std::vector<long> iscCodes, int sqlCode)
    : SagresError(message),
      iscCodes_(std::move(iscCodes)),
      sqlCode_(sqlCode)
{
}

bool DbError::hasCode(long iscCode) const
{
    return std::find(iscCodes_.begin(), iscCodes_.end(), iscCode) != iscCodes_.end();
}

} // namespace db
