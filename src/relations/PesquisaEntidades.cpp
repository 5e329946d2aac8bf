/*
 * Turns a search option and its text into a parameterised WHERE clause on TABEMPRESA and runs it
 * in a read-only transaction. condicao chooses the clause, and condicaoNome builds one LIKE test
 * per ";"-separated piece, joined with AND. pesquisa throws when condicao rejects the text.
 */
#include "PesquisaEntidades.h"

#include "core/db/Transaction.h"

#include <stdexcept>

std::optional<PesquisaEntidades::Condicao> PesquisaEntidades::condicao(Opcao opcao, const QString& texto)
{
    const QString aparado = texto.trimmed();
    // Blank text gives an empty condition, so every entity is listed.
    if (aparado.isEmpty())
        return Condicao{};
    switch (opcao) {
    case Opcao::Codigo: {
        bool ok = false;
        const qlonglong codigo = aparado.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return Condicao{QStringLiteral(" WHERE TABEMPRESA.EMPRESA = ?"), {codigo}};
    }
    case Opcao::ComecaCom: {
        Condicao c = condicaoNome(texto);
        c.sql = QStringLiteral(" WHERE ") + c.sql + QLatin1Char(' ');
        return c;
    }
    case Opcao::Contem: {
        // The leading ";" makes the first piece empty. Its parameter is then just "%", so every
        // piece must appear somewhere in the name rather than at its start.
        Condicao c = condicaoNome(QLatin1Char(';') + texto);
        c.sql = QStringLiteral(" WHERE ") + c.sql + QLatin1Char(' ');
        return c;
    }
    }
    return Condicao{};
}

PesquisaEntidades::Condicao PesquisaEntidades::condicaoNome(const QString& texto)
{
    // For example, "sec ; saude " gives the pieces "sec" and " saude ", and from them the
    // parameters "SEC%" and "% SAUDE %". The blanks of the last piece stay in its pattern.
    QStringList pedacos = texto.split(QLatin1Char(';'));
    for (int i = 0; i + 1 < pedacos.size(); ++i)
        pedacos[i] = pedacos[i].trimmed();   // the last piece is taken as typed
    Condicao c;
    QStringList partes;
    for (int i = 0; i < pedacos.size(); ++i) {
        const QString pedaco = pedacos[i].toUpper();
        c.params.append(i == 0 ? pedaco + QLatin1Char('%') : QLatin1Char('%') + pedaco + QLatin1Char('%'));
        partes.append(QStringLiteral(" (Upper(TABEMPRESA.NOME) like ?)"));
    }
    c.sql = partes.join(QStringLiteral(" AND "));
    return c;
}

QString PesquisaEntidades::mensagemCodigoInvalido()
{
    return QStringLiteral("Na opção \"1- Código\" informe somente o número da entidade.");
}

db::DataSet PesquisaEntidades::pesquisa(db::Connection& conexao, Opcao opcao, const QString& texto)
{
    const std::optional<Condicao> c = condicao(opcao, texto);
    if (!c)
        throw std::invalid_argument(mensagemCodigoInvalido().toStdString());
    // The rows are copied into the DataSet before the commit ends the transaction.
    db::Transaction tr(conexao, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(
        QStringLiteral("SELECT DISTINCT   TABEMPRESA.EMPRESA AS CODLO,   TABEMPRESA.NOME FROM TABEMPRESA ") + c->sql,
        c->params);
    db::DataSet lista = db::DataSet::fromQuery(rs);
    tr.commit();
    return lista;
}
