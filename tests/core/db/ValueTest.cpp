/*
 * Checks db::Value's lenient conversions from a QVariant to string, integer, double and date,
 * using a table of sample values, and that a null value reads as an empty string and as day zero,
 * 30/12/1899.
 */
#include "core/db/Value.h"

#include <gtest/gtest.h>

namespace {

// Each row holds an input and what asString, asInt, asDouble and asDate must return for it.
struct ValueCase {
    const char* what;
    QVariant v;
    QString asString;
    qint64 asInt;
    double asDouble;
    QDate asDate;
};

TEST(DbValue, TolerantConversions)
{
    const QDate day(2016, 1, 31);
    // Dates read as a double count days from dayZero: 31/01/2016 is 42400 days after 30/12/1899,
    // and 18:00 adds 0.75. Text and integers round half away from zero, so 1234.5 gives 1235 and
    // 0.25 gives 0. Text that is not a number or date reads as 0 and as dayZero.
    const std::vector<ValueCase> cases = {
        {"NULL", QVariant(), "", 0, 0, db::dayZero()},
        {"CHAR code keeps padding", QStringLiteral(" 12  "), " 12  ", 12, 12, db::dayZero()},
        {"text with comma", QStringLiteral("1234,5"), "1234,5", 1235, 1234.5, db::dayZero()},
        {"text with point", QStringLiteral("0.25"), "0.25", 0, 0.25, db::dayZero()},
        {"non-numeric text", QStringLiteral("ABC"), "ABC", 0, 0, db::dayZero()},
        {"integer", QVariant(qint64(42)), "42", 42, 42, db::dayZero()},
        {"negative integer", QVariant(qint64(-7)), "-7", -7, -7, db::dayZero()},
        {"amount", QVariant(1234.5), "1234.5", 1235, 1234.5, db::dayZero()},
        {"amount without exponent", QVariant(1e15), "1000000000000000", 1000000000000000, 1e15, db::dayZero()},
        {"small amount", QVariant(0.1), "0.1", 0, 0.1, db::dayZero()},
        {"zero amount", QVariant(-0.0), "0", 0, 0, db::dayZero()},
        {"date", QVariant(day), "31/01/2016", 0, 42400, day},
        {"timestamp at midnight", QVariant(QDateTime(day, QTime(0, 0))), "31/01/2016", 0, 42400, day},
        {"timestamp", QVariant(QDateTime(day, QTime(18, 0))), "31/01/2016 18:00:00", 0, 42400.75, day},
        {"date as text", QStringLiteral("31/01/2016"), "31/01/2016", 0, 0, day},
        {"ISO date as text", QStringLiteral("2016-01-31"), "2016-01-31", 0, 0, day},
        {"boolean", QVariant(true), "True", 1, 1, db::dayZero()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table covers null, text, numbers, dates and a boolean through the same four getters.
        const db::Value v(c.v);
        EXPECT_EQ(v.asString(), c.asString);
        EXPECT_EQ(v.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(v.asDouble(), c.asDouble);
        EXPECT_EQ(v.asDate(), c.asDate);
    }
}

TEST(DbValue, NullIsEmptyAndDayZero)
{
    const db::Value v;
    EXPECT_TRUE(v.isNull());
    EXPECT_TRUE(v.asTrimmed().isEmpty());
    // dayZero is 30/12/1899, the date a null or non-date value gives.
    EXPECT_EQ(v.asDate(), QDate(1899, 12, 30));
    EXPECT_EQ(v.asDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

} // namespace
