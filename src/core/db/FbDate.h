#pragma once

#include <firebird/Interface.h>

#include <QDate>
#include <QTime>

namespace db {

// Firebird's date and time encodings: days since 17 November 1858 and ten-thousandths
// of a second since midnight.
class FbDate {
public:
    static ISC_DATE toIscDate(QDate date) { return static_cast<ISC_DATE>(date.toJulianDay() - kJulianDayOfZero); }
    static ISC_TIME toIscTime(QTime time) { return static_cast<ISC_TIME>(time.msecsSinceStartOfDay()) * 10; }
    static QDate fromIscDate(ISC_DATE date) { return QDate::fromJulianDay(date + kJulianDayOfZero); }
    static QTime fromIscTime(ISC_TIME time) { return QTime::fromMSecsSinceStartOfDay(static_cast<int>(time / 10)); }

private:
    static constexpr qint64 kJulianDayOfZero = 2400001;
};

} // namespace db
