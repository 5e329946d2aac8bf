#pragma once

#include "Report.h"
#include "ReportColumns.h"

#include <QString>
#include <QStringList>

// The five amounts of a commitment A that annexes I, II and III print, each counting only
// the rows of months up to the reference month.
namespace AnexoValoresEmpenho {

// ", <empenhado> AS EMPENHADO, ... AS ANULADO, LIQUIDADO, PAGO, APAGAR" for the month.
QString colunasSql(int mes, const QString& empenhado);
// The joins of annex I from the commitment A: its sheet B, supplier C, budget unit D and
// project/activity E.
QString juncoes();
// " ORDER BY" of annex I (budget unit, project/activity, nature, date, number).
QString ordem();
QStringList campos();
// Annexes II and III: one line per commitment and the "Total Geral" of the five amounts.
void listaComTotalGeral(Report& report, const ReportColumns& colunas);
// "Valor / Empenhado", "Valor / Anulado", "Valor / Liquidado", "Valor / Pago", "Saldo / à Pagar".
QList<ReportColumn> colunas(qreal largura);

} // namespace AnexoValoresEmpenho
