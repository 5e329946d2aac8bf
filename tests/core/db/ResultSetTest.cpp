/*
 * Checks how ResultSet exposes columns: getters that read the same value from differently declared
 * schemas, the native QVariant type of each column type, column metadata, lookup errors, long text
 * blobs, and cursors that outlive their connection. Columns are found by name without regard to
 * case, or by position. NULL columns report isNull, while the as-getters return a fallback value.
 */
#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/Statement.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The same logical table as older and newer accounting databases declare it.
struct SchemaVariant {
    const char* what;
    const char* ddl;
    QMetaType::Type entidadeType;
    QVariant entidadeRaw;
    QMetaType::Type dataType;
};

// The second row leaves every column except CODIGO and ENTIDADE NULL, which the fallback checks
// rely on.
const char* const kRows = R"(
INSERT INTO ITEM VALUES ('001', 1, '2016-01-31', 1234.50, 7, 'Histórico', 'ção', 2.5);
INSERT INTO ITEM VALUES ('002', 2, NULL, NULL, NULL, NULL, NULL, NULL);
)";

TEST(DbResultSet, TolerantGettersAcrossSchemaVariants)
{
    // In the first variant ENTIDADE is CHAR(2), so its raw value is the padded text, 1 and a
    // space; in the second it is INTEGER and reads as qint64. DATA reads as QDateTime from
    // TIMESTAMP and as QDate from DATE.
    const std::vector<SchemaVariant> variants = {
        {"CHAR codes, TIMESTAMP dates",
         "CREATE TABLE ITEM (CODIGO CHAR(3), ENTIDADE CHAR(2), DATA TIMESTAMP, VALOR DOUBLE PRECISION, "
         "QTD SMALLINT, HIST BLOB SUB_TYPE TEXT, OBS CHAR(5), TAXA FLOAT);",
         QMetaType::QString, QStringLiteral("1 "), QMetaType::QDateTime},
        {"VARCHAR/INTEGER codes, DATE dates",
         "CREATE TABLE ITEM (CODIGO VARCHAR(3), ENTIDADE INTEGER, DATA DATE, VALOR NUMERIC(14,2), "
         "QTD INTEGER, HIST BLOB SUB_TYPE TEXT, OBS VARCHAR(5), TAXA NUMERIC(9,4));",
         QMetaType::LongLong, QVariant(qint64(1)), QMetaType::QDate},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.what);
        // A new database for each variant, since both declare a table named ITEM.
        TestDatabase tdb;
        tdb.executeScript(QString::fromUtf8(v.ddl) + QString::fromUtf8(kRows));
        db::Connection c;
        c.open(tdb.params());
        db::Transaction t(c, db::Transaction::Mode::ReadOnly);
        // ORDER BY CODIGO makes 001 the first row, and the alias gives a second column holding the
        // same code.
        db::ResultSet rs = t.query(QStringLiteral("SELECT I.*, I.CODIGO AS alias_codigo FROM ITEM I ORDER BY CODIGO"));

        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.value("CODIGO").asTrimmed(), "001");
        // asInt parses the code text 001 as 1, and lower-case codigo finds the CODIGO column.
        EXPECT_EQ(rs.value("codigo").asInt(), 1);
        EXPECT_EQ(rs.value("ALIAS_CODIGO").asString(), "001");
        EXPECT_EQ(rs.value("ENTIDADE").asInt(), 1);
        EXPECT_EQ(rs.value("ENTIDADE").variant(), v.entidadeRaw);
        EXPECT_EQ(rs.value("DATA").variant().typeId(), v.dataType);
        EXPECT_EQ(rs.value("DATA").asDate(), QDate(2016, 1, 31));
        // Both DOUBLE PRECISION and NUMERIC(14,2) read as Double, and asString gives 1234.5
        // without a trailing zero.
        EXPECT_EQ(rs.value("VALOR").variant().typeId(), QMetaType::Double);
        EXPECT_EQ(rs.value("VALOR").asDouble(), 1234.5);
        EXPECT_EQ(rs.value("VALOR").asString(), "1234.5");
        // SMALLINT and INTEGER both read as qint64.
        EXPECT_EQ(rs.value("QTD").variant(), QVariant(qint64(7)));
        EXPECT_EQ(rs.value("HIST").asString(), QStringLiteral(u"Histórico"));
        EXPECT_EQ(rs.value("OBS").asTrimmed(), QStringLiteral(u"ção"));
        EXPECT_EQ(rs.value("TAXA").asDouble(), 2.5);
        EXPECT_EQ(rs.value(0).asTrimmed(), "001");

        ASSERT_TRUE(rs.next());
        for (const char* column : {"DATA", "VALOR", "QTD", "HIST", "OBS"})
            EXPECT_TRUE(rs.value(column).isNull()) << column;
        // On NULL, asDate returns db::dayZero(), asDouble 0 and asString an empty string, rather
        // than failing.
        EXPECT_EQ(rs.value("DATA").asDate(), db::dayZero());
        EXPECT_EQ(rs.value("VALOR").asDouble(), 0);
        EXPECT_EQ(rs.value("HIST").asString(), "");
        EXPECT_FALSE(rs.next());
    }
}

class DbResultSetTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tdb_ = new TestDatabase();
        tdb_->executeScript(QStringLiteral(R"(
            CREATE TABLE T (
                C CHAR(4), V VARCHAR(10), S SMALLINT, I INTEGER, B BIGINT, N NUMERIC(14,2),
                N4 NUMERIC(18,4), D DOUBLE PRECISION, DT DATE, TS TIMESTAMP, TM TIME, F BOOLEAN,
                BT BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY);
            INSERT INTO T VALUES ('AB', 'x', -3, 2000000000, 9000000000000, -1234.56, 0.0001, 0.1,
                '1899-12-30', '2016-02-29 23:59:59.5', '12:34:56', TRUE, 'texto', 'bin');
            INSERT INTO T (C) VALUES (NULL);
        )"));
    }
    static void TearDownTestSuite()
    {
        delete tdb_;
        tdb_ = nullptr;
    }
    static TestDatabase* tdb_;
};

TestDatabase* DbResultSetTypes::tdb_ = nullptr;

TEST_F(DbResultSetTypes, NativeValues)
{
    db::Connection c;
    c.open(tdb_->params());
    db::Transaction t(c, db::Transaction::Mode::ReadOnly);
    // NULLS LAST puts the fully populated row first and the NULL row second.
    db::ResultSet rs = t.query(QStringLiteral("SELECT * FROM T ORDER BY C NULLS LAST"));
    ASSERT_TRUE(rs.next());
    // Every integer width reads as qint64 and both NUMERIC scales as double. CHAR(4) keeps its
    // padding, text blobs read as QString and binary blobs as QByteArray, and the timestamp keeps
    // its half second.
    const std::vector<std::pair<const char*, QVariant>> expected = {
        {"C", QStringLiteral("AB  ")},
        {"V", QStringLiteral("x")},
        {"S", qint64(-3)},
        {"I", qint64(2000000000)},
        {"B", qint64(9000000000000)},
        {"N", -1234.56},
        {"N4", 0.0001},
        {"D", 0.1},
        {"DT", QDate(1899, 12, 30)},
        {"TS", QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59, 500))},
        {"TM", QTime(12, 34, 56)},
        {"F", true},
        {"BT", QStringLiteral("texto")},
        {"BB", QByteArray("bin")},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(rs.value(column).variant(), value) << column;
    EXPECT_EQ(rs.columnCount(), 14);
    EXPECT_EQ(rs.columnNames().first(), "C");
    // NUMERIC(14,2) reports scale -2, the negated count of decimals.
    EXPECT_EQ(rs.columnScale(rs.columnIndex("N")), -2);
    // An unknown name gives -1 here, whereas value() with an unknown name throws.
    EXPECT_EQ(rs.columnIndex("nope"), -1);

    ASSERT_TRUE(rs.next());
    for (int i = 0; i < rs.columnCount(); ++i)
        EXPECT_TRUE(rs.value(i).isNull()) << i;
    EXPECT_FALSE(rs.next());
    // Calling next again after the end keeps returning false.
    EXPECT_FALSE(rs.next());
}

// The kinds the raw readers check before they read a column in place, and the integer
// widths from which a DataSet takes a NUMERIC field's precision.
TEST_F(DbResultSetTypes, ColumnKinds)
{
    db::Connection c;
    c.open(tdb_->params());
    db::Transaction t(c, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = t.query(QStringLiteral("SELECT T.*, CAST(D AS FLOAT) AS FL FROM T"));
    struct Expected {
        const char* column;
        db::ColumnKind kind;
        std::optional<int> length;
    };
    using K = db::ColumnKind;
    // NUMERIC columns report the Integer kind with length 8, like BIGINT, while SMALLINT and
    // INTEGER report 2 and 4; DOUBLE and the cast FLOAT are both Real.
    const std::vector<Expected> expected = {
        {"C", K::Text, {}},   {"V", K::Text, {}},
        {"S", K::Integer, 2}, {"I", K::Integer, 4},  {"B", K::Integer, 8}, {"N", K::Integer, 8}, {"N4", K::Integer, 8},
        {"D", K::Real, {}},   {"FL", K::Real, {}},
        {"DT", K::Date, {}},  {"TS", K::Timestamp, {}}, {"TM", K::Time, {}},
        {"F", K::Boolean, {}}, {"BT", K::Blob, {}},   {"BB", K::Blob, {}},
    };
    for (const Expected& e : expected) {
        const int i = rs.columnIndex(e.column);
        EXPECT_EQ(rs.columnKind(i), e.kind) << e.column;
        if (e.length) {
            EXPECT_EQ(rs.columnLength(i), *e.length) << e.column;
        }
    }
    // A position one past the last column gives Other instead of throwing.
    EXPECT_EQ(rs.columnKind(rs.columnCount()), K::Other);
}

TEST_F(DbResultSetTypes, MissingFieldIsReportedByName)
{
    db::Connection c;
    c.open(tdb_->params());
    db::Transaction t(c, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = t.query(QStringLiteral("SELECT C FROM T"));
    ASSERT_TRUE(rs.next());
    try {
        rs.value("CODIGO");
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        // This error is raised without the server, so it names the field but carries no server
        // codes.
        EXPECT_EQ(e.message(), "Field 'CODIGO' not found");
        EXPECT_TRUE(e.iscCodes().empty());
    }
}

TEST_F(DbResultSetTypes, LongTextBlobRoundTrip)
{
    // Longer than one blob segment, with characters outside ASCII.
    QString text;
    // Each piece is six characters, so the text is 54000 characters long.
    for (int i = 0; i < 9000; ++i)
        text += QStringLiteral(u"ação%1;").arg(i % 10);
    db::Connection c;
    c.open(tdb_->params());
    db::Transaction t(c);
    t.execute(QStringLiteral("INSERT INTO T (C, BT) VALUES ('BLOB', ?)"), {text});
    db::ResultSet rs = t.query(QStringLiteral("SELECT BT, OCTET_LENGTH(BT) AS BYTES FROM T WHERE C = 'BLOB'"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.value("BT").asString(), text);
    // The byte count is expected to equal the character count, so each accented character is
    // stored as one byte.
    EXPECT_EQ(rs.value("BYTES").asInt(), text.size());
}

} // namespace

namespace {

// Closing a connection (a lost connection is closed before reconnecting) must not
// leave the cursors and statements still alive unable to go away.
TEST(DbResultSet, OutlivesItsConnection)
{
    TestDatabase tdb;
    tdb.executeScript(QStringLiteral("CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1); INSERT INTO T VALUES (2);"));
    // Held in unique_ptrs so each object can be destroyed in a chosen order after the connection
    // is closed.
    auto connection = std::make_unique<db::Connection>();
    connection->open(tdb.params());
    auto tr = std::make_unique<db::Transaction>(*connection, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr->query(QStringLiteral("SELECT A FROM T"));
    ASSERT_TRUE(rs.next());
    auto statement = tr->prepare(QStringLiteral("SELECT A FROM T WHERE A = ?"));
    // The connection closes while a cursor and a prepared statement are still alive.
    connection->close();
    // The cursor then fails with DbError instead of reading through the closed connection.
    EXPECT_THROW(rs.next(), db::DbError);
    // Releasing the cursor, statement, transaction and connection in this order must each complete
    // after the close.
    rs = db::ResultSet();
    statement.reset();
    tr.reset();
    connection.reset();
}

} // namespace
