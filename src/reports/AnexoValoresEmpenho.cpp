/*
 * Builds the SQL select columns for the five amounts of the commitment aliased A, plus the
 * matching field names and report columns, so an annex query and its layout use the same aliases.
 */
#include "AnexoValoresEmpenho.h"

namespace AnexoValoresEmpenho {

QString colunasSql(int mes, const QString& empenhado)
{
    // The month is a number from 1 to 12 made here, not text from the user.
    const QString m = QString::number(mes);
    // A positive amount: the sum of the negative VADEM rows that point to A through PKEMPA,
    // negated; annulments of -100 and -50 up to the month give 150.
    const QString anulado = QStringLiteral(
        "(0 - (SELECT COALESCE(SUM(Z.VADEM), 0) FROM DESPES Z WHERE Z.PKEMPA = A.PKEMP AND Z.VADEM < 0 "
        "AND EXTRACT(MONTH FROM Z.DATAE) <= %1))").arg(m);
    // Payments on A itself plus payments on the rows that point to A through PKEMPA, each counting
    // only payment dates up to the month.
    const QString pago = QStringLiteral(
        "CAST((SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P INNER JOIN DESPES Y ON Y.PKEMP = P.PKEMP "
        "WHERE Y.PKEMP = A.PKEMP AND EXTRACT(MONTH FROM P.DTLAN) <= %1) + "
        "(SELECT COALESCE(SUM(P.VALOR), 0) FROM RATEIO_PAGAMENTO P INNER JOIN DESPES Y ON Y.PKEMP = P.PKEMP "
        "WHERE Y.PKEMPA = A.PKEMP AND EXTRACT(MONTH FROM P.DTLAN) <= %1) AS NUMERIC(18,2))").arg(m);
    // The empenhado expression is inserted verbatim, while anulado and pago are embedded whole in
    // PAGO/ANULADO and again in APAGAR, so their subqueries run twice per row.
    return QStringLiteral(", %1 AS EMPENHADO").arg(empenhado)
        + QStringLiteral(", %1 AS ANULADO").arg(anulado)
        + QStringLiteral(
              ", CAST((SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L INNER JOIN DESPES Y ON Y.PKEMP = L.PKEMP "
              "WHERE Y.PKEMP = A.PKEMP AND EXTRACT(MONTH FROM L.DATAE) <= %1) + "
              "(SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L INNER JOIN DESPES Y ON Y.PKEMP = L.PKEMP "
              "WHERE Y.PKEMPA = A.PKEMP AND EXTRACT(MONTH FROM L.DATAE) <= %1) AS NUMERIC(18,2)) AS LIQUIDADO")
              .arg(m)
        + QStringLiteral(", %1 AS PAGO").arg(pago)
        + QStringLiteral(
              ", CAST((COALESCE(A.VADEM, 0) + (SELECT COALESCE(SUM(Z.VADEM), 0) FROM DESPES Z WHERE Z.PKEMPA = A.PKEMP "
              "AND Z.REFORCO = 'S' AND EXTRACT(MONTH FROM Z.DATAE) <= %1)) - %2 - %3 AS NUMERIC(18,2)) AS APAGAR")
              .arg(m, anulado, pago);
}

QStringList campos()
{
    // These names must equal the AS aliases that colunasSql produces.
    return {QStringLiteral("EMPENHADO"), QStringLiteral("ANULADO"), QStringLiteral("LIQUIDADO"), QStringLiteral("PAGO"),
            QStringLiteral("APAGAR")};
}

QList<ReportColumn> colunas(qreal largura)
{
    using K = ReportColumn::Kind;
    // Every column is a Value column, so each is right-aligned, formatted as an amount and given a
    // total by the totals bands; all share the width largura.
    return {{QStringLiteral("EMPENHADO"), {QStringLiteral("Valor"), QStringLiteral("Empenhado")}, largura, K::Value},
            {QStringLiteral("ANULADO"), {QStringLiteral("Valor"), QStringLiteral("Anulado")}, largura, K::Value},
            {QStringLiteral("LIQUIDADO"), {QStringLiteral("Valor"), QStringLiteral("Liquidado")}, largura, K::Value},
            {QStringLiteral("PAGO"), {QStringLiteral("Valor"), QStringLiteral("Pago")}, largura, K::Value},
            {QStringLiteral("APAGAR"), {QStringLiteral("Saldo"), QStringLiteral("à Pagar")}, largura, K::Value}};
}

} // namespace AnexoValoresEmpenho
