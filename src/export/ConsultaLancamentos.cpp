/*
 * Builds the SQL that sums credit minus debit of CONDIA_TCE lines per entity, sequence, account,
 * document type, current-account text, type and ISF. The type comes from the first characters of
 * CONPLA_TCE.ESPECIFIC. It picks which caller-supplied composition forms the current-account text.
 * The caller also supplies the WHERE conditions.
 */
#include "ConsultaLancamentos.h"

QString ConsultaLancamentos::condicaoTipo(int tipo)
{
    // Type 0 is a null ESPECIFIC or one whose first character compares equal to the empty string,
    // as a blank does.
    if (tipo == 0)
        return QStringLiteral("(substring(CONPLA_TCE.ESPECIFIC from 1 for 1) = '' or CONPLA_TCE.ESPECIFIC is null)");
    // Other types need the first four characters, trimmed, to be the number in parentheses: "(3)
    // abc" and " (3)" both give "(3)" for type 3, and "(10)x" gives "(10)".
    return QStringLiteral("(TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '(") + QString::number(tipo)
        + QStringLiteral(")')");
}

QString ConsultaLancamentos::sql(const QStringList& composicoes, const QString& condicoes)
{
    // Types 1 to 10 are tested first: an ESPECIFIC with a blank before "(3)" satisfies
    // both the type-0 and the type-3 condition, and its lines belong to type 3.
    QString tipo = QStringLiteral("CASE");
    for (int i = 1; i < kTipos; ++i)
        tipo += QStringLiteral(" WHEN ") + condicaoTipo(i) + QStringLiteral(" THEN ") + QString::number(i);
    tipo += QStringLiteral(" WHEN ") + condicaoTipo(0) + QStringLiteral(" THEN 0 END");

    QString contaCorrente = QStringLiteral("CASE ") + tipo;
    // Composition i, wrapped in parentheses, is the current-account expression for lines of type
    // i.
    for (int i = 0; i < kTipos; ++i)
        contaCorrente += QStringLiteral(" WHEN ") + QString::number(i) + QStringLiteral(" THEN (")
            + composicoes.value(i) + QLatin1Char(')');
    contaCorrente += QStringLiteral(" END");

    // The conditions text is pasted directly before "AND (", so it must end in a blank or another
    // separator. A line whose ESPECIFIC matches no type gets a null CASE and is dropped by the IS
    // NOT NULL test. HAVING drops groups whose total rounds to zero at two decimals.
    return QStringLiteral("SELECT "
                          "  CONDIA_TCE.UG, "
                          "  CONDIA_TCE.SEQ_SAGRES, "
                          "  CONDIA_TCE.BALCO, "
                          "  CONDIA_TCE.NDOC_TIPO, "
                          "  ")
        + contaCorrente
        + QStringLiteral(" AS CONTACORRENTE, "
                         "  CASE "
                         "   WHEN TRIM(CONPLA_TCE.ESPECIFIC) = '' THEN '(0)' "
                         "   ELSE TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) "
                         "  END AS TIPO, "
                         "  COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, "
                         "  SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS VALOR "
                         "FROM CONDIA_TCE "
                         "INNER JOIN TABEMPRESA E ON E.EMPRESA = CONDIA_TCE.UG "
                         "INNER JOIN CONPLA_TCE  ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
                         "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO "
                         "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = CONDIA_TCE.VINGRUPO AND VINCODIGO.VINCODIGO = "
                         "CONDIA_TCE.VINCODIGO "
                         "WHERE ")
        + condicoes + QStringLiteral("AND (") + tipo
        + QStringLiteral(") IS NOT NULL "
                         "GROUP BY 1, 2, 3, 4, 5, 6, 7 "
                         "HAVING CAST(SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) <> 0 "
                         "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8");
}
