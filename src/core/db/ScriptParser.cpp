/*
 * Splits a script into statements in one left-to-right scan, copying characters into the current
 * statement until the current terminator appears. Comments and quoted strings are taken whole, so
 * a terminator inside them never ends a statement. Each finished text is trimmed, and a SET TERM
 * text changes the terminator instead of being returned.
 */
#include "ScriptParser.h"

#include <QRegularExpression>

namespace db {

QStringList ScriptParser::split(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral(R"(^SET\s+TERM\s+(\S+)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();

    // Runs at each terminator and at the end: for 'SET TERM ^ ;' the text 'SET TERM ^' matches, so
    // '^' becomes the terminator; empty text is dropped.
    auto finish = [&] {
        const QString text = current.trimmed();
        current.clear();
        if (text.isEmpty())
            return;
        const auto m = setTerm.match(text);
        if (m.hasMatch())
            terminator = m.captured(1);
        else
            statements << text;
    };

    qsizetype i = 0;
    while (i < n) {
        const QChar c = script[i];
        qsizetype end = -1;
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            end = script.indexOf(u'\n', i);
            end = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            end = script.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
        }
        if (end >= 0) {
            // A comment is kept only once the statement has begun; an unclosed comment runs to the
            // end of the script.
            if (!current.trimmed().isEmpty())
                current += QStringView(script).sliced(i, end - i);
            i = end;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside a string closes and reopens it, which copies the same.
            qsizetype close = script.indexOf(c, i + 1);
            close = close < 0 ? n : close + 1;
            current += QStringView(script).sliced(i, close - i);
            i = close;
            continue;
        }
        // The terminator matches case-insensitively, so a word terminator ends a statement in any
        // case.
        if (QStringView(script).sliced(i).startsWith(terminator, Qt::CaseInsensitive)) {
            finish();
            i += terminator.size();
            continue;
        }
        current += c;
        ++i;
    }
    finish();
    return statements;
}

} // namespace db
