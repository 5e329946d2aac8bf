#pragma once

#include "core/db/Connection.h"
#include "core/db/ConnectionParams.h"
#include "pcasp/TPCASPDataVORA.h"

#include <QList>

// The real data access over connections of its own to the test databases, keeping
// every statement it was asked to run with its parameters.
class RecordingDataAccess : public IPCASPDataAccess {
public:
    struct Chamada {
        QString banco;   // "PCASP" or "VORA"
        QString sql;
        QVariantList parametros;
    };

    RecordingDataAccess(db::ConnectionParams vora, db::ConnectionParams pcasp);

    db::DataSet ConsultaPCASP(const QString& sql, const QVariantList& parametros = {}) override;
    db::DataSet ConsultaVORA(const QString& sql, const QVariantList& parametros = {}) override;

    // Statements run so far whose text contains `trecho`.
    qsizetype contar(const QString& trecho) const;

    QList<Chamada> chamadas;
    db::Connection conexaoVora;
    db::Connection conexaoPcasp;

private:
    db::ConnectionParams voraParams_;
    db::ConnectionParams pcaspParams_;
    TPCASPDataVORA dados_;
};
