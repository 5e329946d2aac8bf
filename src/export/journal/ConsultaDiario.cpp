/*
 * Builds the financial journal statement by joining the caller's period and entity conditions
 * around the kind expression of NumeracaoDiario.
 */
#include "ConsultaDiario.h"

#include "NumeracaoDiario.h"

QString ConsultaDiario::sql(const QString& periodo, const QString& filtro, bool dezembro)
{
    // A null IE is in neither group, as it was in neither statement.
    const QString outros = dezembro ? QStringLiteral("(A.IE <> 2 AND A.IE < 32)") : QStringLiteral("A.IE <> 2");
    return QStringLiteral("SELECT DISTINCT CASE WHEN A.IE = 2 THEN 0 ELSE 1 END AS PARTE, A.SEQ_SAGRES, "
                          "COALESCE(A.ESTORNO, 'N') AS ESTORNO, A.UG, A.DATAE, ")
        + NumeracaoDiario::expressaoTipo()
        + QStringLiteral(" AS TIPO FROM CONDIA_TCE A INNER JOIN TABEMPRESA E ON E.EMPRESA = A.UG WHERE     ") + periodo
        + QStringLiteral("AND (NOT A.BALCO IS NULL) AND (NOT A.SEQ_SAGRES IS NULL) AND (A.IE = 2 OR ") + outros
        + QStringLiteral(") ") + filtro + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6");
}
