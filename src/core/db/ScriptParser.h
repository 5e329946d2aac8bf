#pragma once

#include <QString>
#include <QStringList>

namespace db {

// Splits an isql-style script into statements: ";" ends a statement until "SET TERM"
// changes the terminator, comments and quoted strings never end one. Comments before a
// statement are dropped, those inside it are kept (procedure sources stay as written).
class ScriptParser {
public:
    static QStringList split(const QString& script);
};

} // namespace db
