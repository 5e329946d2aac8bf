/*
 * Holds the VORA.INI settings and the two connections, which are opened on demand after VORA.INI
 * is checked and the database file is diagnosed. It also caches three reads of the year database:
 * the CADCLI row, the entity-to-unit code map and the entity data set. Each cache is filled on
 * first request through Conexao(), so any first read may open the connection and throw FatalError;
 * the refresh methods read it again. DataModuleCreate builds the PCASP object once and hands it
 * lambdas, so its connections open only when it asks for them.
 */
#include "Tdm.h"

#include "core/config/DiagnosticoBaseDados.h"
#include "core/config/Diretorios.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"
#include "core/UserMessage.h"
#include "pcasp/TPCASP.h"
#include "pcasp/TPCASPDataVORA.h"

#include <QFileInfo>
#include <QRegularExpression>

Tdm::Tdm(VoraIni ini, QChar workstationSeparator)
    : ini_(std::move(ini)), separator_(workstationSeparator)
{
}

// Delegates to the main constructor with what currentVoraIni() and workstationSeparator() return.
Tdm::Tdm()
    : Tdm(currentVoraIni(), workstationSeparator())
{
}

Tdm::~Tdm()
{
    conexao_.close();
    conexaoPcasp_.close();
}

void Tdm::checkVoraIni() const
{
    const QString caption = QStringLiteral("Erro na Configuração");
    const QString fim = QStringLiteral("\r\rO Sistema será finalizado.");
    // An empty path passes this check; only a named path that is not a regular file fails.
    if (!ini_.arquivo.isEmpty() && !QFileInfo(ini_.arquivo).isFile())
        throw FatalError{{caption,
                          QStringLiteral("O arquivo de configuração VORA.INI não foi encontrado:\r") + ini_.arquivo + fim,
                          UserMessage::Icon::Error}};
    if (ini_.ano.trimmed().isEmpty())
        throw FatalError{{caption,
                          QStringLiteral("O arquivo de configuração ") + ini_.arquivo
                              + QStringLiteral(" não tem o Ano da seção [VORA] (por exemplo Ano=2016).") + fim,
                          UserMessage::Icon::Error}};
    // The year names the year folder and the database file: four digits, nothing else.
    static const QRegularExpression ano(QStringLiteral("^[0-9]{4}$"));
    // "2016" passes, while " 2016" or "16" fail. The year is not trimmed for this test, although
    // the emptiness test above trims it.
    if (!ano.match(ini_.ano).hasMatch())
        throw FatalError{{caption,
                          QStringLiteral("O Ano \"") + ini_.ano + QStringLiteral("\" do VORA.INI (") + ini_.arquivo
                              + QStringLiteral(") não é válido: informe o exercício com quatro dígitos.") + fim,
                          UserMessage::Icon::Error}};
}

void Tdm::beforeConnectConexao()
{
    checkVoraIni();
    // For example, Ano=2016 gives VORA2016.FDB, diagnosed in folder "D"; the PCASP base is a fixed
    // file in folder "TD".
    const QString file = QStringLiteral("VORA") + ini_.ano + QStringLiteral(".FDB");
    const DiagnosticoBanco diagnostico = diagnosticaBaseDados(file, QStringLiteral("D"), ini_, separator_);
    if (!diagnostico.ok())
        throw FatalError{mensagemFalhaBanco(diagnostico, file)};
}

void Tdm::beforeConnectPCASP()
{
    checkVoraIni();
    const QString file = QStringLiteral("TCE_PCASP.FDB");
    const DiagnosticoBanco diagnostico = diagnosticaBaseDados(file, QStringLiteral("TD"), ini_, separator_);
    if (!diagnostico.ok())
        throw FatalError{mensagemFalhaBanco(diagnostico, file)};
}

db::Connection& Tdm::Conexao()
{
    // The checks run only when the connection is not open, so every reopen after a close checks
    // again. A throw leaves the connection closed.
    if (!conexao_.isOpen()) {
        beforeConnectConexao();
        conexao_.open(voraConnectionParams(ini_, separator_));
    }
    return conexao_;
}

db::Connection& Tdm::ConexaoPCASP()
{
    if (!conexaoPcasp_.isOpen()) {
        beforeConnectPCASP();
        conexaoPcasp_.open(pcaspConnectionParams(ini_, separator_));
    }
    return conexaoPcasp_;
}

void Tdm::refreshCliente()
{
    db::Transaction tr(Conexao(), db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(QStringLiteral("SELECT * FROM CADCLI"));
    QHash<QString, db::Value> row;
    // Only the first row is kept, with column names upper-cased so cliente() can look them up in
    // any case. With no row the cache becomes an empty hash, and later lookups return a default
    // Value without querying again.
    if (rs.next()) {
        const QStringList names = rs.columnNames();
        for (int i = 0; i < names.size(); ++i)
            row.insert(names[i].toUpper(), rs.value(i));
    }
    tr.commit();
    // Assigned only after the commit, so a failed read leaves the cache unset and the next call
    // retries.
    cliente_ = std::move(row);
}

db::Value Tdm::cliente(const QString& column)
{
    if (!cliente_)
        refreshCliente();
    // QHash::value returns a default-constructed db::Value for a column CADCLI does not have.
    return cliente_->value(column.toUpper());
}

QString Tdm::MEXER()
{
    return cliente(QStringLiteral("MEXER")).asTrimmed();
}

QString Tdm::EST()
{
    return cliente(QStringLiteral("EST")).asTrimmed();
}

void Tdm::refreshGestora()
{
    db::Transaction tr(Conexao(), db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(QStringLiteral("SELECT D.EMPRESA, D.CODAUDESP FROM TABEMPRESA D"));
    // Kept as the files write them: every record of most files asks for one.
    QHash<qint64, QString> map;
    // Column 0 is EMPRESA and column 1 is CODAUDESP, by position in the select. Each code is
    // formatted once with CampoNumerico(…, 6), so lookups return it ready.
    while (rs.next())
        map.insert(rs.value(0).asInt(), CampoNumerico(rs.value(1).asString(), 6));
    tr.commit();
    gestora_ = std::move(map);
}

QString Tdm::CodigoUnidadeGestora(qint64 empresa, const QString& unidadeExportacao)
{
    if (!gestora_)
        refreshGestora();
    const auto it = gestora_->constFind(empresa);
    // An entity absent from TABEMPRESA falls back to the export's unit code, trimmed and formatted
    // the same way.
    if (it != gestora_->constEnd())
        return *it;
    return CampoNumerico(unidadeExportacao.trimmed(), 6);
}

void Tdm::DataModuleCreate()
{
    // Once created, the object is kept; later calls do nothing, even if CADCLI has changed.
    if (PCASP_OBJ)
        return;
    // The lambdas capture this, so the PCASP object must not use them after this Tdm is destroyed.
    auto dados = std::make_shared<TPCASPDataVORA>([this]() -> db::Connection& { return Conexao(); },
                                                  [this]() -> db::Connection& { return ConexaoPCASP(); });
    // EST() and MEXER() are evaluated here, which reads CADCLI and may open the year connection.
    PCASP_OBJ = std::make_shared<TPCASP>(EST(), MEXER(), std::move(dados));
}

void Tdm::refreshEntidades()
{
    db::Transaction tr(Conexao(), db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(QStringLiteral("select * from tabempresa order by empresa ascending"));
    entidades_ = db::DataSet::fromQuery(rs);
    // Replacing the result set releases it before the commit.
    rs = db::ResultSet();
    tr.commit();
}

const db::DataSet& Tdm::CdsEntidade()
{
    if (!entidades_)
        refreshEntidades();
    return *entidades_;
}

QString Tdm::GetBuildInfo()
{
    return QStringLiteral(SAGRES_VERSION);
}
