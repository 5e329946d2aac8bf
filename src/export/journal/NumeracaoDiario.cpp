#include "NumeracaoDiario.h"

#include "export/ExportObserver.h"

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

    observer_.recordProgress(0, 0);
    observer_.processEvents();

    // The walk over the month's lines in numbering order runs inside the server: one
    // statement instead of a round trip per line and per entry. Lines are found again by
    // their DB_KEY. A line without an account loses its number; the others are written
    // once, with their new number (clearing them first would write every line twice).
    // One read of the month serves both. (Window functions can number the runs too, but
    // Firebird 3 evaluates them many times slower than this walk.)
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
            "DECLARE N INTEGER; DECLARE SEM_CONTA SMALLINT; DECLARE NUMERADA SMALLINT; "
            "BEGIN "
            "  LINHAS = 0; ENTRADAS = 0; "
            "  FOR SELECT A.RDB$DB_KEY, ")
        + expressaoTipo()
        + QStringLiteral(", A.DATAE, A.EVENTO, A.ESTORNO, A.CHAVE, "
                         "CASE WHEN A.BALCO IS NULL THEN 1 ELSE 0 END, "
                         "CASE WHEN A.SEQ_SAGRES IS NULL THEN 0 ELSE 1 END FROM CONDIA_TCE A WHERE ")
        + periodo
        + QStringLiteral(
            "      ORDER BY A.UG, 2, A.DATAE, A.EVENTO, A.ESTORNO, A.CHAVE "
            "      INTO K, T, D, EV, ES, CH, SEM_CONTA, NUMERADA DO "
            "  BEGIN "
            "    IF (SEM_CONTA = 1) THEN "
            "    BEGIN "
            "      IF (NUMERADA = 1) THEN UPDATE CONDIA_TCE SET SEQ_SAGRES = NULL WHERE RDB$DB_KEY = :K; "
            "    END "
            "    ELSE "
            "    BEGIN "
            // A null equals a null; the entity is not compared.
            "      IF (LINHAS = 0 OR T IS DISTINCT FROM PT OR D IS DISTINCT FROM PD OR EV IS DISTINCT FROM PEV "
            "          OR CH IS DISTINCT FROM PCH OR ES IS DISTINCT FROM PES) THEN "
            "      BEGIN "
            "        N = CAST(GEN_ID(GEN_CONPLA_SAGRES_ID, 1) AS INTEGER); "
            "        ENTRADAS = ENTRADAS + 1; "
            "        PT = T; PD = D; PEV = EV; PCH = CH; PES = ES; "
            "      END "
            "      UPDATE CONDIA_TCE SET SEQ_SAGRES = :N WHERE RDB$DB_KEY = :K; "
            "      LINHAS = LINHAS + 1; "
            "    END "
            "  END "
            "  SUSPEND; "
            "END"));
    qint64 numeradas = 0;
    if (rs.next())
        numeradas = rs.value(0).asInt();
    return numeradas;
}
