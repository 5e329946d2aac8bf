#pragma once

#include <QDate>
#include <QString>

namespace db {

// A date as the statements write it inline, 'DD.MM.YYYY' with the apostrophes.
inline QString sqlDateLiteral(const QDate& date)
{
    return date.toString(QStringLiteral("''dd.MM.yyyy''"));
}

} // namespace db
