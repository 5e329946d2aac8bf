#include "TFAnexoExtraDetalhes.h"

#include "core/db/QueryDataSet.h"

db::DataSet TFAnexoExtraDetalhes::dados(db::Connection& conexao, const QDate& dtIni, const QDate& dtFim, int empresa)
{
    QString sql = QStringLiteral(
        "SELECT A.EMPRESA, E.NOME AS NEMPRESA, A.EXTRA, A.BALCO, A.TITCO, A.DTLAN, A.NOME, A.SALDO_INICIAL, "
        "A.CREDI, A.DEBIT, A.SALDO FROM RAZAO_EXTRA('%','%',?,?) A INNER JOIN TABEMPRESA E ON A.EMPRESA = E.EMPRESA "
        "WHERE (NOT A.EXTRA IS NULL) ");
    QVariantList params{dtIni, dtFim};
    if (empresa != 0) {
        sql += QStringLiteral("AND (A.EMPRESA = ?) ");
        params << empresa;
    }
    sql += QStringLiteral("ORDER BY A.BALCO, A.DTLAN");
    return db::queryDataSet(conexao, sql, params);
}
