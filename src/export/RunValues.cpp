/*
 * Derives the run's period and filter texts from mes, ano and the entity settings; each SQL date
 * goes through db::sqlDateLiteral.
 */
#include "RunValues.h"

#include "core/db/SqlDate.h"
#include "core/text/RecordRoutines.h"

QDate RunValues::DtFim() const
{
    return QDate(ano, mes, Retorna_ultimo_dia_mes(mes, ano));
}

QString RunValues::sDtIni() const
{
    return db::sqlDateLiteral(QDate(ano, mes, 1));
}

QString RunValues::sDtFim() const
{
    return db::sqlDateLiteral(DtFim());
}

QString RunValues::periodo(const QString& coluna) const
{
    return QLatin1Char('(') + coluna + QStringLiteral(" >= ") + sDtIni() + QStringLiteral(" AND ") + coluna
        + QStringLiteral(" <= ") + sDtFim() + QLatin1Char(')');
}

QString RunValues::filtroEmpresa(const QString& alias) const
{
    // A consolidated run gets no entity condition at all.
    if (consolidado)
        return {};
    return QStringLiteral(" AND (") + alias + QStringLiteral(".EMPRESA IN(") + EMPRESAS_UG + QStringLiteral("))");
}

QString RunValues::COMPETENCIA() const
{
    // The month is padded to two digits and the year to four: mes 3 and ano 2016 give "032016".
    return QStringLiteral("%1%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
}
