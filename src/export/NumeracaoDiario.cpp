#include "NumeracaoDiario.h"

#include "ExportObserver.h"

#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"


NumeracaoDiario::NumeracaoDiario(db::Connection& conexao, ExportObserver& observer, QString sDtIni, QString sDtFim)
    : conexao_(conexao), observer_(observer), sDtIni_(std::move(sDtIni)), sDtFim_(std::move(sDtFim))
{
}

QString NumeracaoDiario::expressaoTipo()
{
    return QStringLiteral("CASE WHEN A.IE < 4 THEN '1' WHEN A.IE < 32 THEN '2' WHEN A.IE >= 32 THEN '3' ELSE '0' END");
}

QString NumeracaoDiario::entradas(const QString& periodo)
{
    // The lines in the order entity, kind, date, event, reversal, key (the line's own
    // key last, so that the order is total). A line starts an entry when it is the first
    // or when its kind, date, event, key or reversal differs from the line before it
    // (IS DISTINCT FROM: a null equals a null); the running count of starts is then the
    // entry's ordinal. The entity is not compared, as the numbering has always done.
    const QString janela = QStringLiteral(" OVER (ORDER BY L.UG, L.TIPO, L.DATAE, L.EVENTO, L.ESTORNO, L.CHAVE, "
                                          "L.SEQUENCIA)");
    QString inicio = QStringLiteral("CASE WHEN LAG(L.SEQUENCIA)") + janela + QStringLiteral(" IS NULL");
    for (const char* coluna : {"TIPO", "DATAE", "EVENTO", "CHAVE", "ESTORNO"}) {
        inicio += QStringLiteral(" OR L.") + QLatin1String(coluna) + QStringLiteral(" IS DISTINCT FROM LAG(L.")
            + QLatin1String(coluna) + QLatin1Char(')') + janela;
    }
    inicio += QStringLiteral(" THEN 1 ELSE 0 END");
    return QStringLiteral("SELECT R.SEQUENCIA, R.INICIO, SUM(R.INICIO) OVER (ORDER BY R.UG, R.TIPO, R.DATAE, "
                          "R.EVENTO, R.ESTORNO, R.CHAVE, R.SEQUENCIA) AS ENTRADA FROM (SELECT L.*, ")
        + inicio
        + QStringLiteral(" AS INICIO FROM (SELECT A.SEQUENCIA, A.UG, ") + expressaoTipo()
        + QStringLiteral(" AS TIPO, A.DATAE, A.EVENTO, A.ESTORNO, A.CHAVE FROM CONDIA_TCE A WHERE ") + periodo
        + QStringLiteral("AND (A.BALCO IS NOT NULL)) L) R");
}

qint64 NumeracaoDiario::numera()
{
    const QString periodo = QStringLiteral("(A.DATAE >= ") + sDtIni_ + QStringLiteral(" AND A.DATAE <= ") + sDtFim_
        + QStringLiteral(") ");

    // Destroyed without commit (an error below) it rolls back: no line loses its number.
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadWrite);
    // The lines that get no number lose theirs; the others are written once, with their
    // new number, below (clearing them first would write every line twice).
    tr.execute(QStringLiteral("update CONDIA_TCE set SEQ_SAGRES = Null  WHERE     (DATAE >= ") + sDtIni_
               + QStringLiteral(" AND DATAE <= ") + sDtFim_
               + QStringLiteral(") AND (BALCO IS NULL) AND (SEQ_SAGRES IS NOT NULL)"));
    observer_.processEvents();

    const QString linhasEntradas = entradas(periodo);
    qint64 linhas = 0;
    qint64 quantas = 0;
    {
        db::ResultSet rs = tr.query(QStringLiteral("SELECT COUNT(*), SUM(E.INICIO) FROM (") + linhasEntradas
                                    + QStringLiteral(") E"));
        if (rs.next()) {
            linhas = rs.value(0).asInt();
            quantas = rs.value(1).asInt();
        }
    }
    observer_.recordProgress(0, linhas);
    observer_.processEvents();
    if (linhas == 0) {
        tr.commit();
        return 0;
    }

    // One call reserves the numbers of every entry: the generator moves as far as one
    // call per entry would, and another export's numbers never fall inside the range.
    db::ResultSet reserva = tr.query(QStringLiteral("SELECT GEN_ID(GEN_CONPLA_SAGRES_ID, CAST(? AS BIGINT)) FROM RDB$DATABASE"),
                                     {quantas});
    if (!reserva.next())
        throw db::DbError(QStringLiteral("GEN_CONPLA_SAGRES_ID returned no value"));
    const qint64 primeiro = reserva.value(0).asInt() - quantas;
    reserva = db::ResultSet();

    const int numeradas = tr.execute(QStringLiteral("MERGE INTO CONDIA_TCE C USING (") + linhasEntradas
                                         + QStringLiteral(") N ON C.SEQUENCIA = N.SEQUENCIA WHEN MATCHED THEN "
                                                          "UPDATE SET C.SEQ_SAGRES = N.ENTRADA + CAST(? AS BIGINT)"),
                                     {primeiro});
    tr.commit();
    observer_.recordProgress(numeradas, linhas);
    return numeradas;
}
