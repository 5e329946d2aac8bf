/*
 * Rebuilds the accounting steps one statement at a time so that tests can compare against them.
 * numera numbers a period's journal lines from GEN_CONPLA_SAGRES_ID, and consultaLancamentos,
 * condicoes and consultaDiario only build SQL text for the caller to run. numeros and gerador read
 * the outcome back, and linhas with textos turn rows into strings so that results compare as plain
 * lists. Dates and filters are pasted into the SQL as they are given.
 */
#include "ReferenciaContabil.h"

#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "core/db/Statement.h"
#include "core/db/Transaction.h"
#include "export/journal/NumeracaoDiario.h"

#include <array>

namespace ReferenciaContabil {

namespace {

using Chave = std::array<db::Value, 5>;

// Two keys match when each of the five positions is null in both or holds equal values in both; a
// null never equals a value.
bool mesmaChave(const Chave& a, const Chave& b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].isNull() != b[i].isNull())
            return false;
        if (!a[i].isNull() && a[i].variant() != b[i].variant())
            return false;
    }
    return true;
}

QString ramo(int tipo, const QString& contaCorrente, const QString& condicoes)
{
    const QString joinEmpresa = QStringLiteral("INNER JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG ");
    const QString joinPlano = QStringLiteral("INNER JOIN CONPLA_TCE  ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ");
    // Type 0 takes plan accounts whose ESPECIFIC is empty or null; type 3, for instance, takes
    // those whose first four characters, trimmed, are "(3)".
    const QString condicaoTipo = tipo == 0
        ? QStringLiteral("AND (substring(CONPLA_TCE.ESPECIFIC from 1 for 1) = '' or CONPLA_TCE.ESPECIFIC is null) ")
        : QStringLiteral("AND (TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '(") + QString::number(tipo)
            + QStringLiteral(")') ");
    // contaCorrente goes in parentheses as column CONTACORRENTE. Rows are grouped by the first
    // seven columns, and a group is kept only when its credit-minus-debit sum, cast to two
    // decimals, is not zero.
    return QStringLiteral("SELECT   CONDIA_TCE.UG,   CONDIA_TCE.SEQ_SAGRES,   CONDIA_TCE.BALCO,   CONDIA_TCE.NDOC_TIPO,   (")
        + contaCorrente
        + QStringLiteral(") AS CONTACORRENTE,   CASE    WHEN TRIM(CONPLA_TCE.ESPECIFIC) = '' THEN '(0)'    ELSE "
                         "TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4))   END AS TIPO,   "
                         "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF,   "
                         "SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS VALOR FROM CONDIA_TCE ")
        + (tipo == 0 ? joinPlano + joinEmpresa : joinEmpresa + joinPlano)
        + QStringLiteral("LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO "
                         "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = "
                         "CONDIA_TCE.VINCODIGO WHERE ")
        + condicoes + condicaoTipo
        + QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7 HAVING CAST(SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS "
                         "NUMERIC(14,2)) <> 0 ");
}

} // namespace

qint64 numera(db::Connection& conexao, const QString& sDtIni, const QString& sDtFim)
{
    db::Transaction tr(conexao, db::Transaction::Mode::ReadWrite);
    // Every number in the period is cleared first, so every line with a BALCO is numbered again
    // below.
    tr.execute(QStringLiteral("update CONDIA_TCE set SEQ_SAGRES = Null  WHERE     (DATAE >= ") + sDtIni
               + QStringLiteral(" AND DATAE <= ") + sDtFim + QStringLiteral(") "));
    const auto novoNumero = tr.prepare(
        QStringLiteral("SELECT CAST(GEN_ID(GEN_CONPLA_SAGRES_ID, 1)AS INTEGER) AS COD FROM RDB$DATABASE"));
    const auto grava = tr.prepare(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = ? WHERE SEQUENCIA = ?"));
    // The ordering keeps lines with the same key next to each other, which the loop relies on to
    // give them one shared number.
    db::ResultSet rs = tr.query(QStringLiteral("SELECT A.SEQUENCIA, A.UG, ") + NumeracaoDiario::expressaoTipo()
                                + QStringLiteral(" AS TIPO, A.DATAE, A.EVENTO, A.ESTORNO, A.CHAVE, A.SEQ_SAGRES FROM "
                                                 "CONDIA_TCE A WHERE (A.DATAE >= ")
                                + sDtIni + QStringLiteral(" AND A.DATAE <= ") + sDtFim
                                + QStringLiteral(") AND (A.BALCO IS NOT NULL) AND (A.SEQ_SAGRES IS NULL) "
                                                 "ORDER BY 2,3,4,5,6,7"));
    std::optional<Chave> anterior;
    qint64 atual = 0;
    qint64 numeradas = 0;
    while (rs.next()) {
        const Chave chave = {rs.value("TIPO"), rs.value("DATAE"), rs.value("EVENTO"), rs.value("CHAVE"),
                             rs.value("ESTORNO")};
        // A new generator value is drawn only when the key differs from the row before. Keys K1,
        // K1, K2 with the generator at 40 give 41, 41, 42 and a count of 3.
        if (!anterior || !mesmaChave(chave, *anterior)) {
            db::ResultSet cod = novoNumero->query();
            if (!cod.next())
                throw db::DbError(QStringLiteral("GEN_CONPLA_SAGRES_ID returned no value"));
            atual = cod.value(0).asInt();
            anterior = chave;
        }
        grava->execute({atual, rs.value("SEQUENCIA").variant()});
        ++numeradas;
    }
    // The result set is replaced by an empty one so that its cursor is not left open when the
    // transaction commits.
    rs = db::ResultSet();
    tr.commit();
    return numeradas;
}

QString consultaLancamentos(const QStringList& composicoes, const QString& condicoes)
{
    QStringList ramos;
    // There are eleven branches, types 0 to 10, and each takes its current-account expression from
    // composicoes at the type's index. UNION also drops rows that repeat across branches.
    for (int tipo = 0; tipo < 11; ++tipo)
        ramos << ramo(tipo, composicoes.value(tipo), condicoes);
    return ramos.join(QStringLiteral(" UNION "));
}

QString consultaDiario(const QString& periodo, const QString& filtro, bool dezembro)
{
    const QString selecao = QStringLiteral("SELECT DISTINCT A.SEQ_SAGRES, COALESCE(A.ESTORNO, 'N') AS ESTORNO, A.UG, "
                                           "A.DATAE, ")
        + NumeracaoDiario::expressaoTipo()
        + QStringLiteral(" AS TIPO FROM CONDIA_TCE A INNER JOIN TABEMPRESA E ON E.EMPRESA = A.UG WHERE     ") + periodo
        + QStringLiteral("AND (NOT A.BALCO IS NULL) AND (NOT A.SEQ_SAGRES IS NULL) ");
    // The same selection runs twice, for IE = 2 and for the rest, and dezembro limits only the
    // second half to IE below 32. A line whose IE is null fits neither half. periodo is followed
    // directly by AND, so it must end with a blank.
    return selecao + QStringLiteral("AND A.IE = 2 ") + filtro + QStringLiteral(" UNION ALL ") + selecao
        + QStringLiteral("AND A.IE <> 2 ") + (dezembro ? QStringLiteral(" AND (A.IE < 32) ") : QString()) + filtro;
}

QString condicoes(const QString& sDtIni, const QString& sDtFim, bool dezembro, const QString& filtro)
{
    // The text starts and ends with blanks because ramo pastes it after WHERE and before its own
    // AND condition on the type.
    return QStringLiteral("    (CONDIA_TCE.DATAE >= ") + sDtIni + QStringLiteral(" AND CONDIA_TCE.DATAE <= ") + sDtFim
        + QStringLiteral(") AND (NOT CONDIA_TCE.SEQ_SAGRES IS NULL) ")
        + (dezembro ? QStringLiteral(" AND (CONDIA_TCE.IE < 32) ") : QString()) + filtro + QLatin1Char(' ');
}

QMap<qint64, std::optional<qint64>> numeros(db::Connection& conexao)
{
    QMap<qint64, std::optional<qint64>> map;
    db::Transaction tr(conexao, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(QStringLiteral("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE"));
    while (rs.next()) {
        const db::Value seq = rs.value(1);
        map.insert(rs.value(0).asInt(), seq.isNull() ? std::nullopt : std::optional<qint64>(seq.asInt()));
    }
    return map;
}

qint64 gerador(db::Connection& conexao)
{
    db::Transaction tr(conexao, db::Transaction::Mode::ReadOnly);
    // An increment of 0 reads the generator without moving it; when no row comes back, the result
    // is 0.
    db::ResultSet rs = tr.query(QStringLiteral("SELECT GEN_ID(GEN_CONPLA_SAGRES_ID, 0) FROM RDB$DATABASE"));
    return rs.next() ? rs.value(0).asInt() : 0;
}

QStringList textos(const std::vector<db::Value>& valores)
{
    QStringList row;
    for (const db::Value& v : valores)
        row << (v.isNull() ? QStringLiteral("<null>") : v.asString());
    return row;
}

QList<QStringList> linhas(db::Transaction& tr, const QString& sql, const QVariantList& params)
{
    QList<QStringList> rows;
    db::ResultSet rs = tr.query(sql, params);
    while (rs.next())
        rows << textos(rs.values());
    return rows;
}

} // namespace ReferenciaContabil
