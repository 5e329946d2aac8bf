#pragma once

#include "core/SagresError.h"

#include <QString>
#include <vector>

namespace db {

// A database error as the server reported it: the ISC codes of the status vector
// (in order), the SQLCODE and the server's own text.
class DbError : public SagresError {
public:
    DbError(QString message, std::vector<long> iscCodes = {}, int sqlCode = 0);

    const std::vector<long>& iscCodes() const { return iscCodes_; }
    int sqlCode() const { return sqlCode_; }
    bool hasCode(long iscCode) const;

private:
    std::vector<long> iscCodes_;
    int sqlCode_;
};

} // namespace db
