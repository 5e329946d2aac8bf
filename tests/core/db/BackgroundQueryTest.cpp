#include "core/db/BackgroundQuery.h"
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Rows 1 to `n` (and a null text on every tenth), then a division by zero when
// `falhaApos` is reached; without end when `n` is 0.
QString serie(int n, int falhaApos = -1)
{
    return QStringLiteral("EXECUTE BLOCK RETURNS (N INTEGER, T VARCHAR(12)) AS DECLARE Z INTEGER = 0; BEGIN N = 0; "
                          "WHILE (%1 = 0 OR N < %1) DO BEGIN N = N + 1; IF (N = %2) THEN N = N / Z; "
                          "T = IIF(MOD(N, 10) = 0, NULL, 'R' || N); SUSPEND; END END")
        .arg(n)
        .arg(falhaApos);
}

} // namespace

TEST(BackgroundQuery, RowsInOrderPastTheRowsKeptWaiting)
{
    TestDatabase tdb;
    // More rows than are kept waiting for the reader: the thread waits and goes on.
    db::BackgroundQuery query(tdb.params(), serie(40000));
    ASSERT_TRUE(query.opened());
    db::BackgroundQuery::Row row;
    int n = 0;
    while (query.next(row)) {
        ++n;
        ASSERT_EQ(row.size(), 2u);
        ASSERT_EQ(row[0].asInt(), n);
        ASSERT_EQ(row[1].isNull(), n % 10 == 0) << n;
        if (n % 10 != 0) {
            ASSERT_EQ(row[1].asString(), QStringLiteral("R%1").arg(n));
        }
    }
    EXPECT_EQ(n, 40000);
    EXPECT_FALSE(query.next(row));
}

TEST(BackgroundQuery, ErrorWhereTheRowsEnd)
{
    TestDatabase tdb;
    db::BackgroundQuery query(tdb.params(), serie(5000, 3000));
    db::BackgroundQuery::Row row;
    int n = 0;
    try {
        while (query.next(row))
            ASSERT_EQ(row[0].asInt(), ++n);
        ADD_FAILURE() << "the rows ended without the error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("divi"), Qt::CaseInsensitive)) << e.message().toStdString();
    }
    EXPECT_LT(n, 3000);
}

// Dropped while the server works on the statement, or while its rows wait unread: the
// statement is stopped and the thread ends.
TEST(BackgroundQuery, DroppedAtAnyPoint)
{
    TestDatabase tdb;
    // As in a run, another attachment stays open: the database is never left without
    // one while a query opens or closes its own.
    db::Connection principal;
    principal.open(tdb.params());
    const QString semFim = QStringLiteral(
        "EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN N = 0; WHILE (1 = 1) DO N = N + 1; SUSPEND; END");
    for (const QString& sql : {semFim, serie(0)}) {
        db::BackgroundQuery query(tdb.params(), sql);
        ASSERT_TRUE(query.opened());
    }
    db::BackgroundQuery lida(tdb.params(), serie(0));
    db::BackgroundQuery::Row row;
    ASSERT_TRUE(lida.next(row));
}

TEST(BackgroundQuery, NotOpened)
{
    TestDatabase tdb;
    db::ConnectionParams params = tdb.params();
    params.database = tdb.folder() + QStringLiteral("/NAO_EXISTE.FDB");
    db::BackgroundQuery query(params, serie(10));
    EXPECT_FALSE(query.opened());
    db::BackgroundQuery::Row row;
    EXPECT_FALSE(query.next(row));
}

// Rows made by the program instead of a statement: handed over in order, its error where
// they end, and a producer that would never end stops when the object is dropped.
TEST(BackgroundQuery, RowsOfAProducer)
{
    TestDatabase tdb;
    db::Connection principal;
    principal.open(tdb.params());
    const auto ate = [](int fim) {
        return [fim](db::Transaction&, const db::BackgroundQuery::Rows& rows) {
            for (int n = 1; fim == 0 || n <= fim; ++n) {
                db::BackgroundQuery::Row row{db::Value(QVariant(qint64(n)))};
                if (!rows(row))
                    return;
            }
            throw db::DbError(QStringLiteral("fim da produção"));
        };
    };
    {
        db::BackgroundQuery query(tdb.params(), QStringLiteral("produzidas"), ate(20000));
        ASSERT_TRUE(query.opened());
        EXPECT_EQ(query.sql(), QStringLiteral("produzidas"));
        db::BackgroundQuery::Row row;
        int n = 0;
        try {
            while (query.next(row))
                ASSERT_EQ(row.at(0).asInt(), ++n);
            ADD_FAILURE() << "no error after the rows";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("fim da produção"));
        }
        EXPECT_EQ(n, 20000);
    }
    db::BackgroundQuery semFim(tdb.params(), QStringLiteral("sem fim"), ate(0));
    db::BackgroundQuery::Row row;
    ASSERT_TRUE(semFim.next(row));
}
