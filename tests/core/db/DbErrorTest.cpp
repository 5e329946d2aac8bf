/*
 * Runs statements the server rejects and checks that db::DbError carries their status codes, SQL
 * code and message, and that a failed statement leaves its transaction usable. It also checks that
 * a failed attach keeps the password out of every error text.
 */
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

struct ErrorCase {
    const char* what;
    const char* sql;
    std::vector<long> leadingCodes;   // the status vector starts with these, in order
    long code;                        // and contains this one
    int sqlCode;
};

TEST(DbErrors, ServerCodesReachDbError)
{
    TestDatabase tdb;
    tdb.executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10));"
                                     "INSERT INTO T VALUES (1, 'um');"));
    // The duplicate insert reuses ID 1 from the script, and the long string exceeds NOME's 10
    // characters; codes are compared only as numbers.
    const std::vector<ErrorCase> cases = {
        {"unknown column", "SELECT NOPE FROM T", {335544569}, 335544578, -206},
        {"primary key violation", "INSERT INTO T VALUES (1, 'dois')", {}, 335544665, -803},
        {"unknown table", "SELECT * FROM NOPE", {335544569}, 335544580, -204},
        {"string too long", "INSERT INTO T VALUES (2, 'abcdefghijklmnop')", {}, 335544914, -802},
    };
    db::Connection c;
    c.open(tdb.params());
    db::Transaction t(c);
    for (const auto& e : cases) {
        SCOPED_TRACE(e.what);
        try {
            t.execute(QString::fromLatin1(e.sql));
            ADD_FAILURE() << "no error";
        } catch (const db::DbError& error) {
            // Checked first so std::equal cannot read past the end of a shorter code list.
            ASSERT_GE(error.iscCodes().size(), e.leadingCodes.size());
            EXPECT_TRUE(std::equal(e.leadingCodes.begin(), e.leadingCodes.end(), error.iscCodes().begin()));
            EXPECT_TRUE(error.hasCode(e.code));
            EXPECT_EQ(error.sqlCode(), e.sqlCode);
            EXPECT_FALSE(error.message().isEmpty());
        }
    }
    // The transaction stays usable after statement errors.
    EXPECT_EQ(t.execute(QStringLiteral("UPDATE T SET NOME = ?"), {QStringLiteral("x")}), 1);
}

TEST(DbErrors, FailedLoginNamesNoPassword)
{
    TestDatabase tdb;
    db::ConnectionParams params = tdb.params();
    // A database file that doesn't exist makes open fail while the parameters carry a recognisable
    // password.
    params.database = tdb.folder() + QStringLiteral("/missing.fdb");
    params.password = QStringLiteral("s3cr3t-pw");
    db::Connection c;
    try {
        c.open(params);
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_FALSE(e.iscCodes().empty());
        EXPECT_FALSE(e.message().contains(params.password));
        // Both message() and the std::exception text are searched.
        EXPECT_FALSE(QString::fromStdString(e.what()).contains(params.password));
    }
    // A failed open leaves the connection closed.
    EXPECT_FALSE(c.isOpen());
}

} // namespace
