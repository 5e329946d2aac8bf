#pragma once

#include <QDate>
#include <QString>

// How the reports print values: amounts as "#,0.00;-#,0.00" in pt-BR (1.234,56 and
// -1.234,56), codes padded with zeros ("0000"), dates as dd/mm/yyyy.
namespace ReportFormat {

QString valor(double value);
QString codigo(qint64 value, int digits);
QString data(const QDate& date);

} // namespace ReportFormat
