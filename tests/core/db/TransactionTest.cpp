/*
 * Exercises db::Transaction on a test database holding table T and generator GEN_T. Statements run
 * through execute, prepare, query and executeScript. Work not committed is rolled back on
 * destruction, on rollback and when the connection closes. A rolled-back transaction restarts at
 * its next statement. Statements and cursors that outlive their transaction throw db::DbError.
 * Generator names are checked before use, and a failing script statement is named in the error.
 */
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/Statement.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class DbTransaction : public ::testing::Test {
protected:
    // Each test gets the table and generator created by the script before its connection opens, so
    // connection_ sees them.
    void SetUp() override
    {
        tdb_.executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));"
                                          "CREATE GENERATOR GEN_T;"));
        connection_.open(tdb_.params());
    }

    // Counts T's rows in its own read-only transaction, so it sees only committed rows; it returns
    // -1 if the query yields no row.
    qint64 count(db::Connection& c)
    {
        db::Transaction t(c, db::Transaction::Mode::ReadOnly);
        db::ResultSet rs = t.query(QStringLiteral("SELECT COUNT(*) FROM T"));
        return rs.next() ? rs.value(0).asInt() : -1;
    }

    TestDatabase tdb_;
    db::Connection connection_;
};

TEST_F(DbTransaction, ReadCommittedSeesAnotherConnectionsCommit)
{
    db::Connection other;
    other.open(tdb_.params());
    db::Transaction reader(connection_, db::Transaction::Mode::ReadOnly);
    // Prepared once and rerun, so both counts below come from the same reader transaction.
    auto countRows = reader.prepare(QStringLiteral("SELECT COUNT(*) FROM T"));
    auto rows = [&] {
        db::ResultSet rs = countRows->query();
        return rs.next() ? rs.value(0).asInt() : -1;
    };

    db::Transaction writer(other);
    writer.execute(QStringLiteral("INSERT INTO T VALUES (1, 'um')"));
    EXPECT_EQ(rows(), 0);   // not committed yet, and the reader does not wait for it
    writer.commit();
    EXPECT_FALSE(writer.isActive());
    EXPECT_EQ(rows(), 1);   // same reader transaction, now sees it
}

TEST_F(DbTransaction, UncommittedWorkIsRolledBack)
{
    {
        db::Transaction t(connection_);
        t.execute(QStringLiteral("INSERT INTO T VALUES (1, 'um')"));
    }
    // The block's transaction was destroyed without commit, so its insert is gone.
    EXPECT_EQ(count(connection_), 0);

    db::Transaction t(connection_);
    t.execute(QStringLiteral("INSERT INTO T VALUES (2, 'dois')"));
    t.rollback();
    EXPECT_FALSE(t.isActive());
    // The next statement starts the transaction again.
    t.execute(QStringLiteral("INSERT INTO T VALUES (3, 'tres')"));
    EXPECT_TRUE(t.isActive());
    t.commit();
    EXPECT_EQ(count(connection_), 1);

    // Closing the connection rolls back what is still running.
    db::Transaction pending(connection_);
    pending.execute(QStringLiteral("INSERT INTO T VALUES (4, 'quatro')"));
    connection_.close();
    EXPECT_FALSE(pending.isActive());
    // After the close the transaction cannot restart, so even a harmless select throws
    // db::DbError.
    EXPECT_THROW(pending.execute(QStringLiteral("SELECT 1 FROM RDB$DATABASE")), db::DbError);
    connection_.open(tdb_.params());
    // Of rows 1 to 4 only row 3 was committed, so the count after reopening is 1.
    EXPECT_EQ(count(connection_), 1);
}

TEST_F(DbTransaction, StatementOutlivingItsTransactionFailsCleanly)
{
    std::unique_ptr<db::Statement> statement;
    db::ResultSet rs;
    {
        db::Transaction t(connection_);
        t.execute(QStringLiteral("INSERT INTO T VALUES (1, 'um')"));
        statement = t.prepare(QStringLiteral("SELECT NOME FROM T"));
        rs = statement->query();
    }
    // The transaction has ended, so both the open cursor and the prepared statement throw instead
    // of reading.
    EXPECT_THROW(rs.next(), db::DbError);
    EXPECT_THROW(statement->query(), db::DbError);
}

TEST_F(DbTransaction, GeneratorValue)
{
    db::Transaction t(connection_);
    // Each call adds its step to GEN_T and returns the new value: 0+1 = 1, then 1+1 = 2 with the
    // lowercase name accepted, then 2+10 = 12. A step of 0 reads 12 without changing it.
    EXPECT_EQ(t.generatorValue(QStringLiteral("GEN_T")), 1);
    EXPECT_EQ(t.generatorValue(QStringLiteral("gen_t")), 2);
    EXPECT_EQ(t.generatorValue(QStringLiteral("GEN_T"), 10), 12);
    EXPECT_EQ(t.generatorValue(QStringLiteral("GEN_T"), 0), 12);
    // A name carrying extra SQL text is rejected with db::DbError instead of being built into a
    // query; so is a generator that does not exist.
    EXPECT_THROW(t.generatorValue(QStringLiteral("GEN_T, 1) FROM RDB$DATABASE --")), db::DbError);
    EXPECT_THROW(t.generatorValue(QStringLiteral("NO_SUCH_GEN")), db::DbError);
}

TEST_F(DbTransaction, ScriptWithProcedures)
{
    // Only the owner may create objects.
    db::Connection owner;
    owner.open(tdb_.ownerParams());
    db::Transaction t(owner);
    t.executeScript(QStringLiteral(R"(
        SET SQL DIALECT 3;
        /* a table; and a procedure using it */
        CREATE TABLE ITEM (ID INTEGER, DESCR VARCHAR(20));
        INSERT INTO ITEM VALUES (1, 'a;b');   -- semicolon in a string
        INSERT INTO ITEM VALUES (2, 'ação');
        COMMIT;
        SET TERM ^ ;
        CREATE PROCEDURE SOMA (A INTEGER, B INTEGER) RETURNS (S INTEGER, D VARCHAR(20)) AS
        BEGIN
          S = A + B; -- inner comment; kept
          SELECT DESCR FROM ITEM WHERE ID = :A INTO :D;
          SUSPEND;
        END^
        SET TERM ; ^
        INSERT INTO ITEM VALUES (3, 'c');
    )"));
    // SOMA(2, 40) gives S = 2+40 = 42, and D is the DESCR of ID 2, which was written as "ação".
    db::ResultSet rs = t.query(QStringLiteral("SELECT S, D FROM SOMA(?, ?)"), {2, 40});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.value("S").asInt(), 42);
    EXPECT_EQ(rs.value("D").asString(), QStringLiteral(u"ação"));
    EXPECT_FALSE(rs.next());

    // A procedure that is executed rather than selected returns its outputs as one row.
    db::ResultSet executed = t.query(QStringLiteral("EXECUTE PROCEDURE SOMA(1, 1)"));
    ASSERT_TRUE(executed.next());
    EXPECT_EQ(executed.value("S").asInt(), 2);
    // SOMA(1, 1) reads the DESCR of ID 1, whose ";" inside the string survived the script split.
    EXPECT_EQ(executed.value("D").asString(), "a;b");
    EXPECT_FALSE(executed.next());

    // The last insert followed the last DDL, so it is still in this transaction.
    t.rollback();
    db::ResultSet items = t.query(QStringLiteral("SELECT COUNT(*) FROM ITEM"));
    ASSERT_TRUE(items.next());
    EXPECT_EQ(items.value(0).asInt(), 2);
}

TEST_F(DbTransaction, ScriptErrorNamesTheStatement)
{
    db::Transaction t(connection_);
    try {
        t.executeScript(QStringLiteral("INSERT INTO T VALUES (1, 'um');\nINSERT INTO NOPE VALUES (1);"));
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        // The message quotes the failing statement as split, without its ";", and the error
        // carries the database's code.
        EXPECT_TRUE(e.message().contains("INSERT INTO NOPE VALUES (1)"));
        EXPECT_TRUE(e.hasCode(335544580));
    }
}

} // namespace
