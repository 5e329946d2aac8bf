/*
 * Wraps the real TPCASPDataVORA so that each query is first appended to chamadas, tagged with the
 * database it went to, and then forwarded unchanged. Connections open only when dados_ first asks
 * for one. contar then lets a test count recorded statements by a fragment of their text.
 */
#include "RecordingDataAccess.h"

#include <algorithm>

// Each lambda captures this and reopens its connection whenever the connection is closed. A
// database that TPCASPDataVORA closes after a query is therefore opened again on the next call.
RecordingDataAccess::RecordingDataAccess(db::ConnectionParams vora, db::ConnectionParams pcasp)
    : voraParams_(std::move(vora)),
      pcaspParams_(std::move(pcasp)),
      dados_(
          [this]() -> db::Connection& {
              if (!conexaoVora.isOpen())
                  conexaoVora.open(voraParams_);
              return conexaoVora;
          },
          [this]() -> db::Connection& {
              if (!conexaoPcasp.isOpen())
                  conexaoPcasp.open(pcaspParams_);
              return conexaoPcasp;
          })
{
}

db::DataSet RecordingDataAccess::ConsultaPCASP(const QString& sql, const QVariantList& parametros)
{
    chamadas.append({QStringLiteral("PCASP"), sql, parametros});
    return dados_.ConsultaPCASP(sql, parametros);
}

db::DataSet RecordingDataAccess::ConsultaVORA(const QString& sql, const QVariantList& parametros)
{
    chamadas.append({QStringLiteral("VORA"), sql, parametros});
    return dados_.ConsultaVORA(sql, parametros);
}

// Matches by substring over both databases, so a fragment such as a column name counts every
// statement that mentions it.
qsizetype RecordingDataAccess::contar(const QString& trecho) const
{
    return std::count_if(chamadas.begin(), chamadas.end(),
                         [&trecho](const Chamada& c) { return c.sql.contains(trecho); });
}
