/*
 * Sums the month's paid values of RATEIO_PAGAMENTO per budget unit, commitment number, sub-number
 * and entity in one grouped query run by the constructor, and keeps them in a hash keyed by those
 * four values as texts without trailing blanks. total() builds the same key from a payment row's
 * values and looks it up, so it only finds what the constructor read.
 */
#include "TotaisPagamentos.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "export/ExportRun.h"

namespace {

// SQL compares texts without their trailing blanks (CHAR columns are blank-padded).
QString chave(const db::Value& value)
{
    // Only blanks are chopped, not tabs or other white space; e.g. "12  " and "12" both give the
    // key "12".
    QString text = value.asString();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace

// Shared with the payment rows so both read the same joins; the LEFT JOIN lets a row without a
// TABUNIDADE match reach the WHERE, where its null CODAUDESP drops it.
QString TotaisPagamentos::origem()
{
    return QStringLiteral("FROM RATEIO_PAGAMENTO A "
                          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                          "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                          "INNER JOIN DESCON_DETALHE E ON E.CONTA = A.CONTA AND E.CONTAD = A.CONTAD "
                          "INNER JOIN VINCODIGO G ON G.VINGRUPO = E.VINGRUPO AND G.VINCODIGO = E.VINCODIGO "
                          "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO ");
}

TotaisPagamentos::TotaisPagamentos(ExportRun& run)
{
    // Bound in order: the first day of DtFim's month, DtFim itself, then one integer per entity;
    // e.g. an end date on the 17th gives the range from the 1st to the 17th of that month.
    QVariantList params{QDate(run.valores().DtFim().year(), run.valores().DtFim().month(), 1), run.valores().DtFim()};
    QString filtroEmpresa;
    if (!run.valores().consolidado) {
        QStringList marcadores;
        // One placeholder and one parameter per non-empty comma-separated entry, so the markers
        // always match the parameters that follow the two dates.
        for (const QString& empresa : run.valores().EMPRESAS_UG.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            params << empresa.trimmed().toLongLong();
            marcadores << QStringLiteral("?");
        }
        filtroEmpresa = QStringLiteral(" AND (C.EMPRESA IN(") + marcadores.join(QLatin1Char(',')) + QStringLiteral("))");
    }

    // A null unit, number or entity never equals a row's value: such groups are left out.
    const QString sql
        = QStringLiteral("SELECT T.CODAUDESP AS UNIDADE, A.NEMPG, A.NUMSUB, C.EMPRESA, SUM(A.VALOR) AS VALOR ")
        + origem()
        + QStringLiteral("WHERE (A.DTLAN >= ? AND A.DTLAN <= ?) AND (C.EXTRA = 'N') AND (A.VALOR > 0)")
        + filtroEmpresa
        + QStringLiteral(" AND (T.CODAUDESP IS NOT NULL) AND (A.NEMPG IS NOT NULL) AND (A.NUMSUB IS NOT NULL) "
                         "AND (C.EMPRESA IS NOT NULL) "
                         "GROUP BY T.CODAUDESP, A.NEMPG, A.NUMSUB, C.EMPRESA");

    // Each group adds into the hash with +=, so a key seen for the first time starts from 0.0 and
    // later groups that share its key add to it.
    db::ResultSet rs = run.leitura().query(sql, params);
    // Values that differ only in trailing blanks are one value to SQL: their groups add up.
    while (rs.next())
        totais_[{chave(rs.value("UNIDADE")), chave(rs.value("NEMPG")), chave(rs.value("NUMSUB")),
                 chave(rs.value("EMPRESA"))}]
            += rs.value("VALOR").asDouble();
}

double TotaisPagamentos::total(const db::Value& unidade, const db::Value& nempg, const db::Value& numsub,
                               const db::Value& empresa) const
{
    // The query's WHERE drops groups with any null key, so no stored total can match a null value
    // and the lookup is skipped.
    if (unidade.isNull() || nempg.isNull() || numsub.isNull() || empresa.isNull())
        return 0;
    return totais_.value({chave(unidade), chave(nempg), chave(numsub), chave(empresa)}, 0.0);
}
