/*
 * Loads the rows and entry histories that the journal file is written from, by one of two paths.
 * The constructor tries lePrograma, which reads every numbered line of the period in a single
 * query and does the DISTINCT and ORDER BY work in the program with comparaRegistros. When the
 * texts fail the collation test, or a column has an unexpected type, lePrograma returns false and
 * leConsultas runs the two server statements instead. Either path fills registros_ and
 * historicos_, and caminho_ records which one ran.
 */
#include "LeituraDiario.h"

#include "ConsultaDiario.h"
#include "NumeracaoDiario.h"
#include "TextosBinarios.h"

#include "core/db/ResultSet.h"
#include "core/db/TextCodec.h"
#include "core/db/Transaction.h"

#include <firebird/Interface.h>

#include <algorithm>

namespace {

using TextosBinarios::compara;

int comparaDatas(const db::Value& a, const db::Value& b)
{
    // Two DATE values compare by day; any other pair, TIMESTAMP or mixed, is compared as
    // date-times.
    if (a.variant().typeId() == QMetaType::QDate && b.variant().typeId() == QMetaType::QDate) {
        const QDate x = a.variant().toDate(), y = b.variant().toDate();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const QDateTime x = a.asDateTime(), y = b.asDateTime();
    return x < y ? -1 : (y < x ? 1 : 0);
}

// The order of ConsultaDiario::sql (ORDER BY 1, 2, 3, 4, 5, 6); 0 for rows its DISTINCT
// takes as one.
int comparaRegistros(const LeituraDiario::Registro& a, const LeituraDiario::Registro& b)
{
    // Keys follow the column order of the query's ORDER BY, so a final 0 means the rows agree on
    // every selected column.
    if (a.parte != b.parte)
        return a.parte < b.parte ? -1 : 1;
    if (a.seq != b.seq)
        return a.seq < b.seq ? -1 : 1;
    if (const int c = compara(a.estorno, b.estorno))
        return c;
    if (a.ug != b.ug)
        return a.ug < b.ug ? -1 : 1;
    if (const int c = comparaDatas(a.data, b.data))
        return c;
    return compara(a.tipo, b.tipo);
}

} // namespace

LeituraDiario::LeituraDiario(db::Transaction& tr, const QString& sDtIni, const QString& sDtFim, const QString& filtro,
                             bool dezembro)
{
    // sDtIni and sDtFim are SQL literals spliced in as given; the trailing space separates the
    // clause that follows.
    const QString periodo = QStringLiteral("(A.DATAE >= ") + sDtIni + QStringLiteral(" AND A.DATAE <= ") + sDtFim
        + QStringLiteral(") ");
    if (!lePrograma(tr, periodo, filtro, dezembro))
        leConsultas(tr, sDtIni, sDtFim, periodo, filtro, dezembro);
}

bool LeituraDiario::lePrograma(db::Transaction& tr, const QString& periodo, const QString& filtro, bool dezembro)
{
    using namespace TextosBinarios;
    // Returns before any query when CONDIA_TCE's texts fail the collation test; the constructor
    // then falls back to leConsultas.
    if (!colacoesBinarias(tr, {QStringLiteral("CONDIA_TCE")}))
        return false;

    // Every numbered line of the month gives its history; those the file takes (the
    // conditions of ConsultaDiario::sql, under a LEFT JOIN: an entity missing from
    // TABEMPRESA keeps its lines out of the file only) give its rows.
    enum { SEQ, DISCRI, NO_ARQUIVO, PARTE, ESTORNO, UG, DATAE, TIPO };
    // Outside December every kind except 2 counts; in December kinds 32 and above are left out as
    // well.
    const QString outros = dezembro ? QStringLiteral("(A.IE <> 2 AND A.IE < 32)") : QStringLiteral("A.IE <> 2");
    // NO_ARQUIVO is 1 for lines the file takes; PARTE is 0 for kind 2, so those rows sort first; a
    // null ESTORNO reads as 'N'.
    db::ResultSet rs = tr.query(
        QStringLiteral("SELECT A.SEQ_SAGRES, A.DISCRI, "
                       "CASE WHEN E.EMPRESA IS NOT NULL AND (NOT A.BALCO IS NULL) AND (A.IE = 2 OR ")
        + outros + QStringLiteral(") ") + filtro
        + QStringLiteral(" THEN 1 ELSE 0 END, "
                         "CASE WHEN A.IE = 2 THEN 0 ELSE 1 END, COALESCE(A.ESTORNO, 'N'), A.UG, A.DATAE, ")
        + NumeracaoDiario::expressaoTipo()
        + QStringLiteral(" FROM CONDIA_TCE A LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.UG WHERE ") + periodo
        + QStringLiteral("AND (NOT A.SEQ_SAGRES IS NULL)"));
    // The raw accessors below read the buffers as the types checked here; any other type returns
    // false so that the other path runs.
    const int tipoData = rs.columnType(DATAE);
    if (!ehInteiro(rs, SEQ) || !ehTexto(rs, DISCRI) || !ehTexto(rs, ESTORNO) || !ehInteiro(rs, UG)
        || !ehTexto(rs, TIPO) || (tipoData != SQL_TYPE_DATE && tipoData != SQL_TIMESTAMP))
        return false;

    const db::TextCodec codec;
    QHash<qint64, QByteArray> primeiros;   // the least history that says something
    while (rs.next()) {
        const qint64 seq = rs.rawInteger(SEQ);
        // Every line of the period feeds the histories, including lines the file leaves out.
        if (!rs.isNull(DISCRI)) {
            const QByteArrayView discri = rs.rawText(DISCRI);
            auto it = primeiros.find(seq);
            // Keeps, for each entry number, the history that is smallest by compara among those
            // that are not blank once decoded.
            if ((it == primeiros.end() || compara(discri.toByteArray(), *it) < 0)
                && !codec.decode(discri).trimmed().isEmpty()) {
                if (it == primeiros.end())
                    primeiros.insert(seq, discri.toByteArray());
                else
                    *it = discri.toByteArray();
            }
        }
        if (rs.rawInteger(NO_ARQUIVO) == 1) {
            registros_.push_back({static_cast<int>(rs.rawInteger(PARTE)), seq, rs.rawText(ESTORNO).toByteArray(),
                                  rs.rawInteger(UG), rs.value(DATAE), rs.rawText(TIPO).toByteArray()});
        }
    }
    for (auto it = primeiros.cbegin(); it != primeiros.cend(); ++it)
        historicos_.insert(it.key(), codec.decode(*it).left(150));

    const auto antes = [](const Registro& a, const Registro& b) { return comparaRegistros(a, b) < 0; };
    // std::unique drops only adjacent equals, so the sort must come first; together they give the
    // server query's DISTINCT in its order.
    std::sort(registros_.begin(), registros_.end(), antes);
    registros_.erase(std::unique(registros_.begin(), registros_.end(),
                                 [](const Registro& a, const Registro& b) { return comparaRegistros(a, b) == 0; }),
                     registros_.end());
    caminho_ = Caminho::Programa;
    return true;
}

void LeituraDiario::leConsultas(db::Transaction& tr, const QString& sDtIni, const QString& sDtFim,
                                const QString& periodo, const QString& filtro, bool dezembro)
{
    // Both containers are cleared so this path's results stand alone.
    caminho_ = Caminho::Consultas;
    registros_.clear();
    historicos_.clear();
    {
        db::ResultSet rs = tr.query(QStringLiteral("SELECT DISTINCT  D.SEQ_SAGRES,  D.DISCRI FROM CONDIA_TCE D  WHERE     "
                                                   "(NOT D.SEQ_SAGRES IS NULL)AND (D.DATAE >= ")
                                    + sDtIni + QStringLiteral(" AND D.DATAE <=  ") + sDtFim
                                    + QStringLiteral(") ORDER BY D.SEQ_SAGRES"));
        // Rows arrive ordered by entry number; the first non-blank history of each number is kept,
        // cut to 150 characters.
        while (rs.next()) {
            const qint64 seq = rs.value(0).asInt();
            const QString discri = rs.value(1).asString();
            if (!discri.trimmed().isEmpty() && !historicos_.contains(seq))
                historicos_.insert(seq, discri.left(150));
        }
    }
    const db::TextCodec codec;
    db::ResultSet rs = tr.query(ConsultaDiario::sql(periodo, filtro, dezembro));
    while (rs.next()) {
        // Texts are encoded back to bytes so both paths store ESTORNO and TIPO in the same form.
        registros_.push_back({static_cast<int>(rs.value("PARTE").asInt()), rs.value("SEQ_SAGRES").asInt(),
                              codec.encode(rs.value("ESTORNO").asString()), rs.value("UG").asInt(),
                              rs.value("DATAE"), codec.encode(rs.value("TIPO").asString())});
    }
}
