#pragma once

#include "AnexoCabecalho.h"
#include "AnexoParametros.h"
#include "Report.h"
#include "ReportColumns.h"
#include "ReportData.h"

#include <QVariantList>
#include <memory>
#include <optional>

class Tdm;

// What printing an annex gives: the report, or the message shown instead (an annex with
// nothing to print for the period says so).
struct AnexoImpressao {
    std::shared_ptr<const Report> relatorio;
    std::optional<UserMessage> aviso;
};

// An annex report: its query on the year's database, run with the chosen month, period
// and entity, and the report that prints it under the common heading.
class AnexoTCE {
public:
    AnexoTCE(Tdm& dm, AnexoParametros parametros);
    virtual ~AnexoTCE() = default;
    AnexoTCE(const AnexoTCE&) = delete;
    AnexoTCE& operator=(const AnexoTCE&) = delete;

    // Builds the query, opens it and lays the report out.
    virtual AnexoImpressao Imprime() = 0;

protected:
    // Every row of the statement, in a read-only transaction of the main connection.
    ReportData consulta(const QString& sql, const QVariantList& params = {}) const;
    // " AND (coluna = ?)" with the entity appended to `params`, or nothing when consolidated.
    QString filtroEmpresa(const QString& coluna, QVariantList& params) const;
    // A report in the page format with the common heading (and the column headings).
    std::shared_ptr<Report> relatorio(const ReportPageFormat& formato, const ReportColumns* colunas) const;

    Tdm& dm_;
    AnexoParametros parametros_;
    AnexoCabecalho cabecalho_;
};
