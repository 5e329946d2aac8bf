#pragma once

#include "core/db/DataSet.h"

#include <QString>
#include <QVariantList>

// How the PCASP service reaches its two databases. Each call runs one statement, with
// its "?" parameters bound in order, and hands back every row and column of the result.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;

    // On the PCASP reference database (TCE_PCASP.FDB).
    virtual db::DataSet ConsultaPCASP(const QString& sql, const QVariantList& parametros = {}) = 0;
    // On the year's VORA database.
    virtual db::DataSet ConsultaVORA(const QString& sql, const QVariantList& parametros = {}) = 0;
};
