#pragma once

#include "core/config/VoraIni.h"
#include "core/db/Connection.h"
#include "core/db/DataSet.h"
#include "core/db/Value.h"
#include "pcasp/IPCASP.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

// The data module: both connections (opened on first use, each running its
// before-connect step every time it opens), the settings row of CADCLI and the
// entity-to-unit table that the export uses. No widgets: the start-up failures are
// thrown as FatalError for the window or the command line to show.
class Tdm {
public:
    explicit Tdm(VoraIni ini, QChar workstationSeparator);
    Tdm();   // VORA.INI as LocalizaIni finds it
    ~Tdm();

    const VoraIni& voraIni() const { return ini_; }
    QChar separator() const { return separator_; }

    db::Connection& Conexao();
    db::Connection& ConexaoPCASP();

    // CADCLI read once per open of the settings query (qrCliente).
    void refreshCliente();
    db::Value cliente(const QString& column);
    QString MEXER();
    QString EST();

    // Managing-unit code of an entity: its CODAUDESP as a 6-digit code, or the
    // export's unit code when the entity is unknown (always for entity 0).
    QString CodigoUnidadeGestora(qint64 empresa, const QString& unidadeExportacao);
    void refreshGestora();

    // The accounting entities ("select * from tabempresa order by empresa ascending"),
    // read again by refreshEntidades().
    const db::DataSet& CdsEntidade();
    void refreshEntidades();

    static QString GetBuildInfo();

    // Creates the PCASP service of the entity's state and year (EST and MEXER of
    // CADCLI), kept in PCASP_OBJ while the data module lives.
    void DataModuleCreate();
    std::shared_ptr<IPCASP> PCASP_OBJ;

private:
    // VORA.INI is there and names a fiscal year; throws FatalError otherwise.
    void checkVoraIni() const;
    void beforeConnectConexao();
    void beforeConnectPCASP();

    VoraIni ini_;
    QChar separator_;
    db::Connection conexao_;
    db::Connection conexaoPcasp_;
    std::optional<QHash<QString, db::Value>> cliente_;
    std::optional<QHash<qint64, QString>> gestora_;   // CODAUDESP by entity, as the files write it
    std::optional<db::DataSet> entidades_;
};
