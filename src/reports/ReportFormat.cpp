#include "ReportFormat.h"

#include <QLocale>
#include <cmath>

namespace ReportFormat {

QString valor(double value)
{
    static const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    // An amount that rounds to zero prints without a sign ("-0,00" would read as a debt).
    const double rounded = std::round(value * 100.0) / 100.0;
    return ptBR.toString(rounded == 0.0 ? 0.0 : rounded, 'f', 2);
}

QString codigo(qint64 value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

QString data(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace ReportFormat
