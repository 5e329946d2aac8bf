#include "NumeracaoDiario.h"

#include "ExportObserver.h"

#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "core/db/Statement.h"
#include "core/db/Transaction.h"

#include <array>
#include <optional>

namespace {

// How often the record bar moves and the window gets a chance to repaint.
constexpr qint64 kPassoProgresso = 500;

// The five values that tell one entry from the next: kind, date, event, key and
// reversal. A null equals a null.
using Chave = std::array<db::Value, 5>;

bool mesmaChave(const Chave& a, const Chave& b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].isNull() != b[i].isNull())
            return false;
        if (!a[i].isNull() && a[i].variant() != b[i].variant())
            return false;
    }
    return true;
}

} // namespace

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
    const QString periodo = QStringLiteral("(A.DATAE >= ") + sDtIni_ + QStringLiteral(" AND A.DATAE <= ") + sDtFim_
        + QStringLiteral(") ");

    // Destroyed without commit (an error below) it rolls back: no line loses its number.
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadWrite);
    tr.execute(QStringLiteral("update CONDIA_TCE set SEQ_SAGRES = Null  WHERE     (DATAE >= ") + sDtIni_
               + QStringLiteral(" AND DATAE <= ") + sDtFim_ + QStringLiteral(") "));

    db::ResultSet total = tr.query(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE A WHERE ") + periodo
                                   + QStringLiteral("AND (A.BALCO IS NOT NULL)"));
    const qint64 linhas = total.next() ? total.value(0).asInt() : 0;
    total = db::ResultSet();
    observer_.recordProgress(0, linhas);

    const std::unique_ptr<db::Statement> novoNumero = tr.prepare(
        QStringLiteral("SELECT CAST(GEN_ID(GEN_CONPLA_SAGRES_ID, 1)AS INTEGER) AS COD FROM RDB$DATABASE"));
    const std::unique_ptr<db::Statement> grava
        = tr.prepare(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = ? WHERE SEQUENCIA = ?"));

    db::ResultSet rs = tr.query(QStringLiteral("SELECT A.SEQUENCIA, A.UG, ") + expressaoTipo()
                                + QStringLiteral(" AS TIPO, A.DATAE, A.EVENTO, A.ESTORNO, A.CHAVE, A.SEQ_SAGRES "
                                                 "FROM CONDIA_TCE A WHERE ")
                                + periodo
                                + QStringLiteral("AND (A.BALCO IS NOT NULL) AND (A.SEQ_SAGRES IS NULL) "
                                                 "ORDER BY 2,3,4,5,6,7"));
    const int sequencia = rs.columnIndex(QStringLiteral("SEQUENCIA"));
    const std::array<int, 5> colunas = {rs.columnIndex(QStringLiteral("TIPO")), rs.columnIndex(QStringLiteral("DATAE")),
                                        rs.columnIndex(QStringLiteral("EVENTO")),
                                        rs.columnIndex(QStringLiteral("CHAVE")),
                                        rs.columnIndex(QStringLiteral("ESTORNO"))};

    std::optional<Chave> anterior;
    qint64 atual = 0;
    qint64 numeradas = 0;
    while (rs.next()) {
        Chave chave;
        for (std::size_t i = 0; i < colunas.size(); ++i)
            chave[i] = rs.value(colunas[i]);
        if (!anterior || !mesmaChave(chave, *anterior)) {
            db::ResultSet cod = novoNumero->query();
            if (!cod.next())
                throw db::DbError(QStringLiteral("GEN_CONPLA_SAGRES_ID returned no value"));
            atual = cod.value(0).asInt();
            anterior = std::move(chave);
        }
        grava->execute({atual, rs.value(sequencia).variant()});
        if (++numeradas % kPassoProgresso == 0) {
            observer_.recordProgress(numeradas, linhas);
            observer_.processEvents();
        }
    }
    rs = db::ResultSet();
    tr.commit();
    observer_.recordProgress(numeradas, linhas);
    return numeradas;
}
