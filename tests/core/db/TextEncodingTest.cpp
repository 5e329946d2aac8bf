/*
 * Round-trips text through one database of charset NONE and one of WIN1252, writing one row from a
 * script literal and one through bound parameters. Both must read back unchanged, with
 * OCTET_LENGTH equal to the character count, and must be found by a comparison against a literal
 * and against a parameter.
 */
#include "core/db/Connection.h"
#include "core/db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Accounting databases are charset NONE holding Windows-1252 bytes; the PCASP database
// is WIN1252. Either way a text goes in and comes out unchanged, one byte per character.
TEST(DbText, Windows1252RoundTrip)
{
    const QString text = QStringLiteral(u"Ação nº 1, 2ª, €, Ç");
    for (const char* charset : {"NONE", "WIN1252"}) {
        SCOPED_TRACE(charset);
        // A fresh database for each charset, so each loop pass starts with an empty table T.
        TestDatabase tdb({}, QString::fromLatin1(charset));
        tdb.executeScript(QStringLiteral(u"CREATE TABLE T (ID INTEGER, S VARCHAR(40), C CHAR(25));"
                                         u"INSERT INTO T VALUES (1, 'pão ç º', 'açúcar');"));
        db::Connection c;
        c.open(tdb.params());
        db::Transaction t(c);
        // Row 2 goes in through parameters; row 1 came from the script literal, so both paths are
        // covered.
        t.execute(QStringLiteral("INSERT INTO T VALUES (2, ?, ?)"), {text, text});

        db::ResultSet rs = t.query(QStringLiteral("SELECT S, C, OCTET_LENGTH(S) AS BYTES FROM T ORDER BY ID"));
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.value("S").asString(), QStringLiteral(u"pão ç º"));
        EXPECT_EQ(rs.value("C").asTrimmed(), QStringLiteral(u"açúcar"));
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.value("S").asString(), text);
        // CHAR(25) comes back padded with blanks to 25 characters, so the raw value equals
        // text.leftJustified(25) and not text.
        EXPECT_EQ(rs.value("C").asString(), text.leftJustified(25));
        // The 19-character text, € included, must take exactly 19 bytes: one byte per character.
        EXPECT_EQ(rs.value("BYTES").asInt(), text.size());

        // Row 1 is matched by the literal on C, row 2 by the bound text on S; ORDER BY ID fixes
        // the order checked below.
        db::ResultSet found = t.query(QStringLiteral(u"SELECT ID FROM T WHERE S = ? OR C = 'açúcar' ORDER BY ID"), {text});
        ASSERT_TRUE(found.next());
        EXPECT_EQ(found.value(0).asInt(), 1);
        ASSERT_TRUE(found.next());
        EXPECT_EQ(found.value(0).asInt(), 2);
    }
}

} // namespace
