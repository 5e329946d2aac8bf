#include "ConciliacaoSql.h"

namespace conciliacao {

QString sqlConciliacaoBancaria(const QString& dataFim, const QString& filtroEmpresa)
{
    // One row per distinct item: the balance rows (code 1) and the pending items (the
    // other codes) cannot repeat each other, so one DISTINCT over both gives the rows
    // of a UNION of the two kinds, in the order of its sort. The item date is cast to
    // DATE because databases converted from older versions return a TIMESTAMP, which
    // COALESCE will not mix with the DATE of the month's end.
    return QStringLiteral("SELECT DISTINCT B.EMPRESA, A.CONTA, CASE A.GRUPO WHEN 0 THEN '1' WHEN 1 THEN '2' "
                          "WHEN 2 THEN '5' WHEN 3 THEN '3' WHEN 4 THEN '4' END AS GRUPO, A.NOME, "
                          "COALESCE(CAST(A.DTLAN AS DATE), CAST(")
        + dataFim
        + QStringLiteral(" AS DATE)) AS DTLAN, A.CHEQN, "
                         "CASE WHEN A.GRUPO = 0 THEN CAST(0 AS NUMERIC(14,2)) "
                         "ELSE COALESCE(A.CREDI,0) + COALESCE(A.DEBIT,0) END AS VALOR, "
                         "CASE WHEN A.GRUPO = 0 THEN CAST(0 AS NUMERIC(14,2)) "
                         "ELSE CAST(COALESCE(A.SALDO,0) AS NUMERIC(14,2)) END AS SALDO, B.BALCO "
                         "FROM CONCILIA(")
        + dataFim + QStringLiteral(") A INNER JOIN DESCON B ON B.CONTA = A.CONTA "
                                   "WHERE (A.GRUPO >= 0) AND (A.GRUPO <= 4) AND (B.DT_INSERIR <= ")
        + dataFim + QStringLiteral(")") + filtroEmpresa + QStringLiteral(" ORDER BY 1, 2, 5, 3 DESC");
}

QString sqlSaldoMensal(const QString& dataFim, const QString& filtroEmpresa)
{
    // The cash total is summed over the rows before DISTINCT, as a plain SUM would. A
    // null ledger account is neither cash nor bank.
    const QString caixa = QStringLiteral("B.BALCO LIKE '3111%'");
    return QStringLiteral("SELECT DISTINCT B.EMPRESA, A.CONTA, CAST(COALESCE(A.SALDO,0) AS NUMERIC(14,2)) AS VALOR, "
                          "CASE WHEN ")
        + caixa + QStringLiteral(" THEN 1 ELSE 0 END AS CAIXA, CAST(COALESCE(SUM(CASE WHEN ") + caixa
        + QStringLiteral(" THEN A.SALDO END) OVER (), 0) AS NUMERIC(14,2)) AS TOTALCAIXA FROM CONCILIA(") + dataFim
        + QStringLiteral(") A INNER JOIN DESCON B ON B.CONTA = A.CONTA WHERE (A.GRUPO = 0) AND (B.BALCO IS NOT NULL)")
        + filtroEmpresa + QStringLiteral(" ORDER BY 4, 1, 2, 3");
}

} // namespace conciliacao
