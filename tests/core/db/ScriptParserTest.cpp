/*
 * Checks db::ScriptParser::split against a table of scripts, each paired with the statements it
 * should yield. Terminators and comment marks count only outside quotes and comments. Comments
 * before a statement are dropped while those inside one are kept. SET TERM switches the
 * terminator, and empty statements vanish.
 */
#include "core/db/ScriptParser.h"

#include <gtest/gtest.h>

namespace {

// One table row: a label shown on failure, the whole script, and the exact statements expected, in
// order and without their terminators.
struct ScriptCase {
    const char* what;
    QString script;
    QStringList statements;
};

TEST(DbScriptParser, SplitsLikeIsql)
{
    // The SET TERM row shows that the directive lines themselves yield no statement, and that the
    // procedure body keeps its inner ";" because "^" is the terminator until it is set back.
    const std::vector<ScriptCase> cases = {
        {"plain statements", "CREATE TABLE A (X INT);\n INSERT INTO A VALUES (1);\n",
         {"CREATE TABLE A (X INT)", "INSERT INTO A VALUES (1)"}},
        {"terminator and comment marks inside a string", "INSERT INTO A VALUES ('a;b--c/*d');",
         {"INSERT INTO A VALUES ('a;b--c/*d')"}},
        {"doubled quote", "INSERT INTO A VALUES ('it''s; fine'); SELECT 1 FROM B;",
         {"INSERT INTO A VALUES ('it''s; fine')", "SELECT 1 FROM B"}},
        {"quoted identifier", "SELECT \"A;B\" FROM C;", {"SELECT \"A;B\" FROM C"}},
        {"leading comments dropped", "-- one; two\n/* three;\n four */\nSELECT 1 FROM B;\n-- end;\n",
         {"SELECT 1 FROM B"}},
        {"inner comment kept", "SELECT 1 /* ; */ FROM B -- x;\n;", {"SELECT 1 /* ; */ FROM B -- x;"}},
        {"SET TERM", "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN EXIT; END^\nSET TERM ; ^\nSELECT 1 FROM B;",
         {"CREATE PROCEDURE P AS BEGIN EXIT; END", "SELECT 1 FROM B"}},
        {"last statement without terminator", "COMMIT;\nSELECT 1 FROM B", {"COMMIT", "SELECT 1 FROM B"}},
        {"empty statements", ";;\n  ;", {}},
    };
    for (const auto& c : cases) {
        // Labels each failure with the row's name, so one loop can carry every case.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(db::ScriptParser::split(c.script), c.statements);
    }
}

} // namespace
