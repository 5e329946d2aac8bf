#include "NumeracaoDiario.h"

#include "ExportObserver.h"

#include "core/db/Connection.h"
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

qint64 NumeracaoDiario::numera()
{
    // Destroyed without commit (an error below) it rolls back: no line loses its number.
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadWrite);
    const qint64 numeradas = numera(tr);
    tr.commit();
    observer_.recordProgress(numeradas, numeradas);
    return numeradas;
}

qint64 NumeracaoDiario::numera(db::Transaction& tr)
{
    const QString periodo = QStringLiteral("(A.DATAE >= ") + sDtIni_ + QStringLiteral(" AND A.DATAE <= ") + sDtFim_
        + QStringLiteral(") ");

    // The lines that get no number lose theirs; the others are written once, with their
    // new number, below (clearing them first would write every line twice).
    tr.execute(QStringLiteral("update CONDIA_TCE set SEQ_SAGRES = Null  WHERE     (DATAE >= ") + sDtIni_
               + QStringLiteral(" AND DATAE <= ") + sDtFim_
               + QStringLiteral(") AND (BALCO IS NULL) AND (SEQ_SAGRES IS NOT NULL)"));
    observer_.recordProgress(0, 0);
    observer_.processEvents();

    // The walk over the lines in numbering order runs inside the server: one statement
    // instead of a round trip per line and per entry. Lines are found again by their
    // DB_KEY. (Window functions can number the runs too, but Firebird 3 evaluates them
    // many times slower than this walk.)
    db::ResultSet rs = tr.query(
        QStringLiteral(
            "EXECUTE BLOCK RETURNS (LINHAS INTEGER, ENTRADAS INTEGER) AS "
            "DECLARE K CHAR(8) CHARACTER SET OCTETS; "
            "DECLARE T CHAR(1); DECLARE D TYPE OF COLUMN CONDIA_TCE.DATAE; "
            "DECLARE EV TYPE OF COLUMN CONDIA_TCE.EVENTO; DECLARE ES TYPE OF COLUMN CONDIA_TCE.ESTORNO; "
            "DECLARE CH TYPE OF COLUMN CONDIA_TCE.CHAVE; "
            "DECLARE PT CHAR(1); DECLARE PD TYPE OF COLUMN CONDIA_TCE.DATAE; "
            "DECLARE PEV TYPE OF COLUMN CONDIA_TCE.EVENTO; DECLARE PES TYPE OF COLUMN CONDIA_TCE.ESTORNO; "
            "DECLARE PCH TYPE OF COLUMN CONDIA_TCE.CHAVE; "
            "DECLARE N INTEGER; "
            "BEGIN "
            "  LINHAS = 0; ENTRADAS = 0; "
            "  FOR SELECT A.RDB$DB_KEY, ")
        + expressaoTipo()
        + QStringLiteral(", A.DATAE, A.EVENTO, A.ESTORNO, A.CHAVE FROM CONDIA_TCE A WHERE ") + periodo
        + QStringLiteral(
            "AND (A.BALCO IS NOT NULL) "
            "      ORDER BY A.UG, 2, A.DATAE, A.EVENTO, A.ESTORNO, A.CHAVE "
            "      INTO K, T, D, EV, ES, CH DO "
            "  BEGIN "
            // A null equals a null; the entity is not compared.
            "    IF (LINHAS = 0 OR T IS DISTINCT FROM PT OR D IS DISTINCT FROM PD OR EV IS DISTINCT FROM PEV "
            "        OR CH IS DISTINCT FROM PCH OR ES IS DISTINCT FROM PES) THEN "
            "    BEGIN "
            "      N = CAST(GEN_ID(GEN_CONPLA_SAGRES_ID, 1) AS INTEGER); "
            "      ENTRADAS = ENTRADAS + 1; "
            "      PT = T; PD = D; PEV = EV; PCH = CH; PES = ES; "
            "    END "
            "    UPDATE CONDIA_TCE SET SEQ_SAGRES = :N WHERE RDB$DB_KEY = :K; "
            "    LINHAS = LINHAS + 1; "
            "  END "
            "  SUSPEND; "
            "END"));
    qint64 numeradas = 0;
    if (rs.next())
        numeradas = rs.value(0).asInt();
    return numeradas;
}
