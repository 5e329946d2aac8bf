/*
 * Checks how Transaction binds QVariant parameters to each server column type and reads them back.
 * One TestDatabase serves the whole suite. It holds table P, with a column of each type, and
 * CODES, with the same code stored as CHAR, VARCHAR and INTEGER. Each test opens its own
 * connection in SetUp. Because tests share the database, they use distinct IDs in P.
 */
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/Statement.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class DbParameters : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Created once per suite and deleted in TearDownTestSuite, so every test in the fixture
        // sees rows the others wrote.
        tdb_ = new TestDatabase();
        tdb_->executeScript(QStringLiteral(R"(
            CREATE TABLE P (
                ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(30), C CHAR(5), I INTEGER, SM SMALLINT,
                B BIGINT, D DOUBLE PRECISION, N NUMERIC(14,2), DT DATE, TS TIMESTAMP, TM TIME,
                F BOOLEAN, BT BLOB SUB_TYPE TEXT);
            CREATE TABLE CODES (CC CHAR(3), CV VARCHAR(3), CI INTEGER);
            INSERT INTO CODES VALUES ('12', '12', 12);
        )"));
    }
    static void TearDownTestSuite()
    {
        delete tdb_;
        tdb_ = nullptr;
    }
    void SetUp() override { connection_.open(tdb_->params()); }

    static TestDatabase* tdb_;
    db::Connection connection_;
};

TestDatabase* DbParameters::tdb_ = nullptr;

struct ParamCase {
    const char* column;
    QVariant sent;
    QVariant read;   // invalid: NULL expected
    bool comparable = true;   // whether "column = ?" with the same value finds the row
};

TEST_F(DbParameters, EachKindIsStoredAndCompared)
{
    const QDate day(2016, 1, 31);
    const QDateTime moment(day, QTime(13, 45, 10, 250));
    // Worked readings: 42 into VARCHAR reads back as the text 42, and AB into CHAR(5) comes back
    // padded to five characters. Every integer column reads as qint64, and true into SMALLINT
    // reads 1. A timestamp into DATE keeps only the day and no longer equals the sent value. A
    // date into TIMESTAMP reads as midnight, and an invalid QDate is stored as NULL.
    const std::vector<ParamCase> cases = {
        {"S", QStringLiteral(u"Ação nº 1"), QStringLiteral(u"Ação nº 1")},
        {"S", 42, QStringLiteral("42")},
        {"C", QStringLiteral("AB"), QStringLiteral("AB   ")},
        {"C", 7, QStringLiteral("7    ")},
        {"I", 42, qint64(42)},
        {"I", QStringLiteral("42"), qint64(42)},
        {"I", qint64(-5), qint64(-5)},
        {"SM", true, qint64(1)},
        {"B", qint64(9000000000), qint64(9000000000)},
        {"D", 1234.5, 1234.5},
        {"N", 1234.5, 1234.5},
        {"N", QStringLiteral("99.99"), 99.99},
        {"N", 3, 3.0},
        {"DT", day, day},
        {"DT", moment, day, false},
        {"TS", moment, moment},
        {"TS", day, QDateTime(day, QTime(0, 0))},
        {"TM", QTime(23, 59, 1), QTime(23, 59, 1)},
        {"F", true, true},
        {"F", false, false},
        {"BT", QStringLiteral(u"memorando º"), QStringLiteral(u"memorando º"), false},
        {"S", QVariant(), QVariant()},
        {"I", QVariant(), QVariant()},
        {"DT", QVariant(), QVariant()},
        {"DT", QDate(), QVariant()},
        {"BT", QVariant(), QVariant()},
    };
    db::Transaction t(connection_);
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(QLatin1String(c.column), c.sent.toString()).toStdString());
        // Each case inserts its own row, so the read and the comparison query are bound to the row
        // just written.
        ++id;
        const QString column = QLatin1String(c.column);
        EXPECT_EQ(t.execute(QStringLiteral("INSERT INTO P (ID, %1) VALUES (?, ?)").arg(column), {id, c.sent}), 1);
        db::ResultSet rs = t.query(QStringLiteral("SELECT %1 FROM P WHERE ID = ?").arg(column), {id});
        ASSERT_TRUE(rs.next());
        // A NULL case only checks isNull, since comparing with NULL would find no row, so the
        // comparison is skipped.
        if (!c.read.isValid()) {
            EXPECT_TRUE(rs.value(0).isNull());
            continue;
        }
        EXPECT_EQ(rs.value(0).variant(), c.read);
        if (c.comparable) {
            db::ResultSet found =
                t.query(QStringLiteral("SELECT COUNT(*) FROM P WHERE ID = ? AND %1 = ?").arg(column), {id, c.sent});
            ASSERT_TRUE(found.next());
            EXPECT_EQ(found.value(0).asInt(), 1);
        }
    }
}

TEST_F(DbParameters, CodeMatchesAsTextOrNumberWhateverTheColumnType)
{
    db::Transaction t(connection_, db::Transaction::Mode::ReadOnly);
    // Every pairing of column type and parameter type must find the single row, nine queries in
    // all, though the CHAR(3) column holds 12 padded to three characters.
    for (const char* column : {"CC", "CV", "CI"}) {
        for (const QVariant& code : {QVariant(QStringLiteral("12")), QVariant(12), QVariant(qint64(12))}) {
            SCOPED_TRACE(std::string(column) + " = " + code.typeName());
            db::ResultSet rs =
                t.query(QStringLiteral("SELECT COUNT(*) FROM CODES WHERE %1 = ?").arg(QLatin1String(column)), {code});
            ASSERT_TRUE(rs.next());
            EXPECT_EQ(rs.value(0).asInt(), 1);
        }
    }
}

TEST_F(DbParameters, WrongParameterCountIsAnError)
{
    db::Transaction t(connection_, db::Transaction::Mode::ReadOnly);
    // No value for one placeholder, then two values for one, both throw DbError.
    EXPECT_THROW(t.query(QStringLiteral("SELECT * FROM CODES WHERE CI = ?")), db::DbError);
    EXPECT_THROW(t.query(QStringLiteral("SELECT * FROM CODES WHERE CI = ?"), {1, 2}), db::DbError);
}

TEST_F(DbParameters, PreparedStatementIsReusedWithOtherValues)
{
    db::Transaction t(connection_);
    auto insert = t.prepare(QStringLiteral("INSERT INTO P (ID, S, N) VALUES (?, ?, ?)"));
    // Values of growing length, of another type and NULL go through the same statement.
    const std::vector<QVariantList> rows = {
        {1001, QStringLiteral("a"), 1.5},
        {1002, QString(29, u'ç'), QVariant()},
        {1003, QVariant(), QStringLiteral("2.5")},
        {1004, 77, 3},
    };
    // Row 1002 sends 29 characters after row 1001 sent one, and row 1004 sends numbers to S and N,
    // all through the same prepared parameters.
    for (const auto& row : rows)
        EXPECT_EQ(insert->execute(row), 1);

    auto select = t.prepare(QStringLiteral("SELECT S, N FROM P WHERE ID = ?"));
    db::ResultSet first = select->query({1002});
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.value("S").asString(), QString(29, u'ç'));
    EXPECT_TRUE(first.value("N").isNull());
    // A new run ends the previous cursor instead of failing.
    db::ResultSet second = select->query({1003});
    // The first cursor was ended by the second run, so it reports no more rows.
    EXPECT_FALSE(first.next());
    ASSERT_TRUE(second.next());
    EXPECT_TRUE(second.value("S").isNull());
    // A string sent to NUMERIC reads back as 2.5 through asString.
    EXPECT_EQ(second.value("N").asString(), "2.5");
    second = select->query({1004});
    ASSERT_TRUE(second.next());
    // The integer 77 sent to the VARCHAR column reads back as text.
    EXPECT_EQ(second.value("S").asString(), "77");

    auto update = t.prepare(QStringLiteral("UPDATE P SET N = N + 1 WHERE ID > ?"));
    // IDs above 1002 are 1003 and 1004, all four of this test's rows are above 1000, and none is
    // above 5000; the other test's IDs stay below 1000.
    EXPECT_EQ(update->execute({1002}), 2);
    EXPECT_EQ(update->execute({1000}), 4);
    EXPECT_EQ(update->execute({5000}), 0);
}

} // namespace
