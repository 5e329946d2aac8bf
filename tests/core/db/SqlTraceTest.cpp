/*
 * Turns on db::SqlTrace to a file, runs inserts, an update and two queries through a
 * db::Transaction, then stops it. The test then checks that each execution left one tab-separated
 * line. It reads the file back with traceLines and cuts each line into its four fields with
 * fields. It also checks that start refuses a path it cannot write and leaves tracing off.
 */
#include "core/db/Connection.h"
#include "core/db/SqlTrace.h"
#include "core/db/Statement.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the file's non-empty lines, or an empty list when it cannot be opened, so a missing file
// fails the line-count check below rather than throwing.
QStringList traceLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Lines are: milliseconds, rows, SQL, bound values.
QStringList fields(const QString& line)
{
    return line.split(QLatin1Char('\t'));
}

} // namespace

TEST(DbSqlTrace, OneLinePerExecutionWithRowsAndBoundValues)
{
    TestDatabase tdb;
    tdb.executeScript(QStringLiteral("CREATE TABLE ITEM (CODIGO INTEGER, NOME VARCHAR(20), DATA DATE);"));
    db::Connection c;
    c.open(tdb.params());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.tsv"));

    // Everything executed between start and stop is traced; the setup script above ran before
    // start, so it leaves no line.
    ASSERT_TRUE(db::SqlTrace::start(path));
    {
        db::Transaction t(c);
        const auto insert = t.prepare(QStringLiteral("INSERT INTO ITEM VALUES (?, ?, ?)"));
        insert->execute({1, QStringLiteral("d'Ávila"), QDate(2016, 3, 31)});
        // A null QVariant is written as NULL in the bound-values field; the string above is quoted
        // with its inner quote doubled, and the date is written as 2016-03-31.
        insert->execute({2, QVariant(), QVariant()});
        // The newline in this SQL comes out as a single space in the trace, as the third expected
        // line shows.
        t.execute(QStringLiteral("UPDATE ITEM\nSET NOME = 'x'"));
        db::ResultSet rs = t.query(QStringLiteral("SELECT * FROM ITEM WHERE CODIGO >= ?"), {1});
        while (rs.next()) {
        }
        // A cursor left before its end is recorded with the rows read.
        db::ResultSet partial = t.query(QStringLiteral("SELECT CODIGO FROM ITEM ORDER BY CODIGO"));
        ASSERT_TRUE(partial.next());
        // Replacing the cursor after one next() is what writes its line, with rows = 1, although
        // the table holds two rows.
        partial = db::ResultSet();
        t.commit();
    }
    db::SqlTrace::stop();
    // Off again: nothing more is written.
    {
        db::Transaction t(c, db::Transaction::Mode::ReadOnly);
        db::ResultSet rs = t.query(QStringLiteral("SELECT COUNT(*) FROM ITEM"));
        rs.next();
    }

    // Five lines expected: two inserts, the update (2 rows changed), the full select (2 rows read)
    // and the partial select (1 row); the commit and the query made after stop add none.
    const QStringList lines = traceLines(path);
    // On a wrong count the whole file is printed, so the failure shows what was traced.
    ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('\n')).toStdString();
    struct Expected {
        QString rows;
        QString sql;
        QString params;
    };
    const std::vector<Expected> expected = {
        {"1", "INSERT INTO ITEM VALUES (?, ?, ?)", u"[1, 'd''Ávila', 2016-03-31]"_qs},
        {"1", "INSERT INTO ITEM VALUES (?, ?, ?)", "[2, NULL, NULL]"},
        {"2", "UPDATE ITEM SET NOME = 'x'", "[]"},
        {"2", "SELECT * FROM ITEM WHERE CODIGO >= ?", "[1]"},
        {"1", "SELECT CODIGO FROM ITEM ORDER BY CODIGO", "[]"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(lines[static_cast<qsizetype>(i)].toStdString());
        const QStringList f = fields(lines[static_cast<qsizetype>(i)]);
        ASSERT_EQ(f.size(), 4);
        bool ok = false;
        // The milliseconds field must parse as a number and be non-negative; its exact value
        // varies from run to run.
        EXPECT_GE(f[0].toDouble(&ok), 0.0);
        EXPECT_TRUE(ok);
        EXPECT_EQ(f[1], expected[i].rows);
        EXPECT_EQ(f[2], expected[i].sql);
        EXPECT_EQ(f[3], expected[i].params);
    }
}

TEST(DbSqlTrace, UnwritableFileIsRefused)
{
    // The folder does not exist, so start returns false and tracing stays off.
    EXPECT_FALSE(db::SqlTrace::start(QStringLiteral("/nonexistent-folder/trace.tsv")));
    EXPECT_FALSE(db::SqlTrace::active());
}
