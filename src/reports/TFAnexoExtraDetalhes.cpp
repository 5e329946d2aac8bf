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
    // The entity between account and date keeps an account's postings of one entity
    // together: every entity opens its balance on the first day, and ordered by date
    // alone the entities of an account would alternate, each run a group of its own.
    sql += QStringLiteral("ORDER BY A.BALCO, A.EMPRESA, A.DTLAN");
    return db::queryDataSet(conexao, sql, params);
}
