/*
 * Checks a typed entity code and reads that entity's code, name, audit code and type from
 * TABEMPRESA.
 */
#include "EntidadeContabil.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"

#include <QRegularExpression>

bool EntidadeContabil::codigoValido(const QString& codigo)
{
    // One to nine digits after trimming, so toLongLong below always succeeds and signs or letters
    // are rejected: " 42 " passes, "-1" and "4a" do not.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(codigo.trimmed()).hasMatch();
}

std::optional<EntidadeContabil> EntidadeContabil::busca(db::Transaction& tr, const QString& codigo)
{
    if (!codigoValido(codigo))
        return std::nullopt;
    // The code is bound as a parameter, not written into the SQL.
    db::ResultSet rs = tr.query(QStringLiteral("select empresa, nome, codaudesp, tipo from TABEMPRESA where empresa = ?"),
                                {codigo.trimmed().toLongLong()});
    if (!rs.next())
        return std::nullopt;
    return EntidadeContabil{rs.value(QStringLiteral("EMPRESA")).asInt(), rs.value(QStringLiteral("NOME")).asTrimmed(),
                            rs.value(QStringLiteral("CODAUDESP")).asTrimmed(), rs.value(QStringLiteral("TIPO")).asTrimmed()};
}
