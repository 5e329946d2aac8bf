#include "ConsultaLancamentos.h"

QString ConsultaLancamentos::condicaoTipo(int tipo)
{
    if (tipo == 0)
        return QStringLiteral("(substring(CONPLA_TCE.ESPECIFIC from 1 for 1) = '' or CONPLA_TCE.ESPECIFIC is null)");
    return QStringLiteral("(TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) = '(") + QString::number(tipo)
        + QStringLiteral(")')");
}

QString ConsultaLancamentos::sql(const QStringList& composicoes, const QString& condicoes)
{
    // The type is read from the first four characters of ESPECIFIC, once per line: "(1)"
    // to "(10)" choose their composition; what is left after the WHERE below is type 0.
    // An ESPECIFIC with a blank before "(3)" satisfies both the type-0 and the type-3
    // condition; its lines belong to type 3.
    const QString marca = QStringLiteral("TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4))");
    QString contaCorrente = QStringLiteral("CASE ") + marca;
    QStringList marcas;
    for (int i = 1; i < kTipos; ++i) {
        const QString m = QStringLiteral("'(") + QString::number(i) + QStringLiteral(")'");
        marcas << m;
        contaCorrente += QStringLiteral(" WHEN ") + m + QStringLiteral(" THEN (") + composicoes.value(i) + QLatin1Char(')');
    }
    contaCorrente += QStringLiteral(" ELSE (") + composicoes.value(0) + QStringLiteral(") END");

    // No ORDER BY: the groups come out of the GROUP BY's sort in the order of its keys,
    // which is the order the UNION's duplicate elimination gave (the tests compare both).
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
        + condicoes + QStringLiteral("AND (") + marca + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", "))
        + QStringLiteral(") OR ") + condicaoTipo(0)
        + QStringLiteral(") "
                         "GROUP BY 1, 2, 3, 4, 5, 6, 7 "
                         "HAVING CAST(SUM(CONDIA_TCE.CREDI-CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) <> 0 ");
}
