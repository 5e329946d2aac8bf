#include "CadastroSql.h"

namespace cadastro {

QString sqlFornecedores(const QString& dataIni, const QString& dataFim, const QString& filtroDotacao,
                        const QString& filtroParticipante)
{
    // Only the supplier and the sheet of a commitment matter, so the year's commitments
    // are reduced to their distinct pairs before the joins. Joined directly, the server
    // ANDs the sheet index with the date index for every sheet, reading the date range
    // once per sheet: three times as slow by December.
    return QStringLiteral("SELECT DISTINCT D.EMPRESA, A.INSMF, A.NOME, A.CODIF FROM "
                          "(SELECT DISTINCT E.CODIF, E.FICHA FROM DESPES E WHERE E.DATAE <= ")
        + dataFim
        + QStringLiteral(") E INNER JOIN DESFOR A ON A.CODIF = E.CODIF "
                         "INNER JOIN DESDIS D ON D.FICHA = E.FICHA "
                         "WHERE (1 = 1)")
        + filtroDotacao
        + QStringLiteral(" UNION "
                         "SELECT DISTINCT P.EMPRESA, A.INSMF, A.NOME, A.CODIF FROM DESFOR A "
                         "INNER JOIN TCEPI_PARTICIPANTES P ON P.DOCUMENTO = A.INSMF "
                         "INNER JOIN TCEPI_LICIT L ON P.EMPRESA = L.EMPRESA AND P.NUMERO = L.NUMERO "
                         "AND P.MODALIDADE = L.MODALIDADE "
                         "WHERE (L.DATAHOMO >= ")
        + dataIni + QStringLiteral(" AND L.DATAHOMO <= ") + dataFim + QStringLiteral(")") + filtroParticipante
        + QStringLiteral(" GROUP BY 1,2,3,4");
}

} // namespace cadastro
