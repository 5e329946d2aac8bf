#include "TFAnexoExtra.h"

#include "core/db/QueryDataSet.h"

db::DataSet TFAnexoExtra::dados(db::Connection& conexao, const QDate& dtIni, const QDate& dtFim, int empresa)
{
    QString sql = QStringLiteral(
        "SELECT A.EMPRESA, E.NOME, A.EXTRA, A.TITCO AS DESCRICAO, SUM(A.SALDO_INICIAL) AS SALDO_INICIAL, "
        "SUM(A.CREDI) AS CREDIT, SUM(A.DEBIT) AS DEBIT, SUM(A.SALDO) AS SALDO "
        "FROM RAZAO_EXTRA('%','%',?,?) A INNER JOIN TABEMPRESA E ON A.EMPRESA = E.EMPRESA "
        "WHERE (NOT A.EXTRA IS NULL) ");
    QVariantList params{dtIni, dtFim};
    if (empresa != 0) {
        sql += QStringLiteral("AND (E.EMPRESA = ?) ");
        params << empresa;
    }
    sql += QStringLiteral("GROUP BY A.EMPRESA, E.NOME, A.EXTRA, A.TITCO ORDER BY A.EMPRESA, A.TITCO");
    return db::queryDataSet(conexao, sql, params);
}
