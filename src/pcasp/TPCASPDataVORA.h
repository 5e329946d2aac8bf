#pragma once

#include "IPCASPDataAccess.h"

#include <functional>

namespace db {
class Connection;
}

// Data access over the data module's two connections. Each source hands back its
// connection opened (running the connection's before-connect checks when it was
// closed). The PCASP reference database is closed again after every statement, so it
// is never held open between questions; the VORA connection stays as it is.
class TPCASPDataVORA : public IPCASPDataAccess {
public:
    using ConnectionSource = std::function<db::Connection&()>;

    TPCASPDataVORA(ConnectionSource conexao, ConnectionSource conexaoPCASP);

    db::DataSet ConsultaPCASP(const QString& sql, const QVariantList& parametros = {}) override;
    db::DataSet ConsultaVORA(const QString& sql, const QVariantList& parametros = {}) override;

private:
    ConnectionSource conexao_;
    ConnectionSource conexaoPCASP_;
};
