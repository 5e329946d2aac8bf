#pragma once

#include "ReportColumns.h"

#include <QString>
#include <QStringList>

// The five amounts of a commitment A that annexes I, II and III print, each counting only
// the rows of months up to the reference month.
namespace AnexoValoresEmpenho {

// ", <empenhado> AS EMPENHADO, ... AS ANULADO, LIQUIDADO, PAGO, APAGAR" for the month.
QString colunasSql(int mes, const QString& empenhado);
QStringList campos();
// "Valor / Empenhado", "Valor / Anulado", "Valor / Liquidado", "Valor / Pago", "Saldo / à Pagar".
QList<ReportColumn> colunas(qreal largura);

} // namespace AnexoValoresEmpenho
