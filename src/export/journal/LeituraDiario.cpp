/*
 * Reads the period's journal rows and each entry's history, either in one pass over CONDIA_TCE
 * worked through in the program or through the server's statements. lePrograma() needs binary
 * collations on CONDIA_TCE, a filter that EntidadesDoFiltro can turn into entity sets, and the
 * expected column kinds. Failing any of these, it returns false and the constructor calls
 * leConsultas(), which clears both containers first. Either way registros_ ends in the order of
 * ConsultaDiario::sql and historicos_ holds one history per entry number, which historico() reads.
 */
#include "LeituraDiario.h"

#include "ConsultaDiario.h"
#include "EntidadesDoFiltro.h"
#include "NumeracaoDiario.h"
#include "TextosBinarios.h"

#include "core/db/ResultSet.h"
#include "core/db/TextCodec.h"
#include "core/db/Transaction.h"

#include <QSet>

#include <algorithm>

namespace {

using TextosBinarios::compara;

int comparaDatas(const db::Value& a, const db::Value& b)
{
    // Two plain dates compare as dates; any other pair is compared as date-times.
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
    if (a.parte != b.parte)
        return a.parte < b.parte ? -1 : 1;
    if (a.seq != b.seq)
        return a.seq < b.seq ? -1 : 1;
    if (const int c = compara(QByteArrayView(a.estorno), QByteArrayView(b.estorno)))
        return c;
    if (a.ug != b.ug)
        return a.ug < b.ug ? -1 : 1;
    if (const int c = comparaDatas(a.data, b.data))
        return c;
    return compara(QByteArrayView(a.tipo), QByteArrayView(b.tipo));
}

// Equal for the rows comparaRegistros() takes as one: texts without trailing blanks.
QByteArray chaveRegistro(int parte, qint64 seq, QByteArrayView estorno, qint64 ug, const db::Value& data,
                         QByteArrayView tipo)
{
    // Dates become their Julian day and timestamps milliseconds since the epoch, so the key holds
    // the day or instant as one integer.
    const qint64 dia = data.variant().typeId() == QMetaType::QDate ? data.variant().toDate().toJulianDay()
                                                                    : data.asDateTime().toMSecsSinceEpoch();
    QByteArray chave;
    chave.reserve(40);
    // Four 8-byte integers in native byte order give 32 bytes; the zero byte between the two texts
    // keeps e.g. estorno "SN" with tipo "" apart from "S" with "N".
    for (qint64 n : {qint64(parte), seq, ug, dia})
        chave.append(reinterpret_cast<const char*>(&n), sizeof n);
    chave += TextosBinarios::semBrancosAoFim(estorno);
    chave += '\0';
    chave += TextosBinarios::semBrancosAoFim(tipo);
    return chave;
}

} // namespace

LeituraDiario::LeituraDiario(db::Transaction& tr, const QString& sDtIni, const QString& sDtFim, const QString& filtro,
                             bool dezembro)
{
    // sDtIni and sDtFim go into the SQL text as they are, so they must already be valid SQL date
    // expressions.
    const QString periodo = QStringLiteral("(A.DATAE >= ") + sDtIni + QStringLiteral(" AND A.DATAE <= ") + sDtFim
        + QStringLiteral(") ");
    if (!lePrograma(tr, periodo, filtro, dezembro))
        leConsultas(tr, sDtIni, sDtFim, periodo, filtro, dezembro);
}

bool LeituraDiario::lePrograma(db::Transaction& tr, const QString& periodo, const QString& filtro, bool dezembro)
{
    using namespace TextosBinarios;
    if (!colacoesBinarias(tr, {QStringLiteral("CONDIA_TCE")}))
        return false;

    // The entities the filter admits, instead of TABEMPRESA joined to every line; a filter
    // that needs more of the line leaves the file to the statements.
    const std::optional<EntidadesDoFiltro> filtradas = EntidadesDoFiltro::le(tr, filtro, QStringLiteral("A"));
    if (!filtradas)
        return false;
    // By PARTE: kind 2, the others.
    const QSet<qint64>* const entidades[2] = {&filtradas->doTipo2, &filtradas->dosOutros};

    // Every numbered line of the month gives its history; those the file takes (the
    // conditions of ConsultaDiario::sql, but an entity missing from TABEMPRESA keeps its
    // lines out of the file only) give its rows.
    enum { SEQ, DISCRI, NO_ARQUIVO, PARTE, ESTORNO, UG, DATAE, TIPO };
    const QString outros = dezembro ? QStringLiteral("(A.IE <> 2 AND A.IE < 32)") : QStringLiteral("A.IE <> 2");
    db::ResultSet rs = tr.query(
        QStringLiteral("SELECT A.SEQ_SAGRES, A.DISCRI, CASE WHEN (NOT A.BALCO IS NULL) AND (A.IE = 2 OR ") + outros
        + QStringLiteral(") THEN 1 ELSE 0 END, "
                         "CASE WHEN A.IE = 2 THEN 0 ELSE 1 END, COALESCE(A.ESTORNO, 'N'), A.UG, A.DATAE, ")
        + NumeracaoDiario::expressaoTipo() + QStringLiteral(" FROM CONDIA_TCE A WHERE ") + periodo
        + QStringLiteral("AND (NOT A.SEQ_SAGRES IS NULL)"));
    const db::ColumnKind tipoData = rs.columnKind(DATAE);
    // The raw readers below rely on these kinds; any other kind leaves the file to the statements.
    if (!ehInteiro(rs, SEQ) || !ehTexto(rs, DISCRI) || !ehTexto(rs, ESTORNO) || !ehInteiro(rs, UG)
        || !ehTexto(rs, TIPO) || (tipoData != db::ColumnKind::Date && tipoData != db::ColumnKind::Timestamp))
        return false;

    const db::TextCodec codec;
    // Each row once, as they come: a month has several lines per row. The lines of an
    // entry mostly come one after another, so the current entry's history and the
    // last row taken are kept at hand and the hash tables only asked on a change.
    QSet<QByteArray> vistos;
    std::optional<qint64> seqAtual;
    QByteArray* historicoAtual = nullptr;   // stable while no other entry is inserted
    while (rs.next()) {
        const qint64 seq = rs.rawInteger(SEQ);
        // The hash is asked only when the entry number changes; historicoAtual then points into
        // historicos_ until another entry is inserted.
        if (seqAtual != seq) {
            const auto it = historicos_.find(seq);
            historicoAtual = it == historicos_.end() ? nullptr : &*it;
            seqAtual = seq;
        }
        if (!rs.isNull(DISCRI)) {
            const QByteArrayView discri = rs.rawText(DISCRI);
            // The least history that says something.
            if ((!historicoAtual || compara(discri, QByteArrayView(*historicoAtual)) < 0)
                && !codec.decode(discri).trimmed().isEmpty()) {
                if (historicoAtual)
                    *historicoAtual = discri.toByteArray();
                else
                    historicoAtual = &*historicos_.insert(seq, discri.toByteArray());
            }
        }
        const int parte = static_cast<int>(rs.rawInteger(PARTE));
        // Lines outside the file still gave their history above; NO_ARQUIVO is 1 only for a line
        // with an account and an admitted kind.
        if (rs.rawInteger(NO_ARQUIVO) != 1 || rs.isNull(UG))
            continue;
        const qint64 ug = rs.rawInteger(UG);
        // Stands in for the TABEMPRESA join and the filter: an entity missing from TABEMPRESA is
        // in neither set.
        if (!entidades[parte]->contains(ug))
            continue;
        const db::Value data = rs.value(DATAE);
        const QByteArrayView estorno = rs.rawText(ESTORNO), tipo = rs.rawText(TIPO);
        // A cheap check against the last row taken, since repeats mostly come in sequence; it
        // compares texts exactly, while the key below also ignores trailing blanks.
        if (!registros_.empty()) {
            const Registro& ultimo = registros_.back();
            if (ultimo.parte == parte && ultimo.seq == seq && ultimo.ug == ug && ultimo.data.variant() == data.variant()
                && QByteArrayView(ultimo.estorno) == estorno && QByteArrayView(ultimo.tipo) == tipo)
                continue;
        }
        const QByteArray chave = chaveRegistro(parte, seq, estorno, ug, data, tipo);
        if (!vistos.contains(chave)) {
            vistos.insert(chave);
            registros_.push_back({parte, seq, std::string(estorno.data(), estorno.size()), ug, data,
                                  std::string(tipo.data(), tipo.size())});
        }
    }

    const auto antes = [](const Registro& a, const Registro& b) { return comparaRegistros(a, b) < 0; };
    // Rows are taken in reading order, so they are sorted here; duplicates were already dropped,
    // so no two kept rows compare equal.
    std::sort(registros_.begin(), registros_.end(), antes);
    caminho_ = Caminho::Programa;
    return true;
}

void LeituraDiario::leConsultas(db::Transaction& tr, const QString& sDtIni, const QString& sDtFim,
                                const QString& periodo, const QString& filtro, bool dezembro)
{
    // Both containers are cleared so this path starts empty whatever came before.
    caminho_ = Caminho::Consultas;
    registros_.clear();
    historicos_.clear();
    const db::TextCodec codec;
    {
        db::ResultSet rs = tr.query(QStringLiteral("SELECT DISTINCT  D.SEQ_SAGRES,  D.DISCRI FROM CONDIA_TCE D  WHERE     "
                                                   "(NOT D.SEQ_SAGRES IS NULL)AND (D.DATAE >= ")
                                    + sDtIni + QStringLiteral(" AND D.DATAE <=  ") + sDtFim
                                    + QStringLiteral(") ORDER BY D.SEQ_SAGRES"));
        while (rs.next()) {
            const qint64 seq = rs.value(0).asInt();
            const QString discri = rs.value(1).asString();
            // Keeps the first non-blank DISCRI met for each entry; the statement orders by
            // SEQ_SAGRES only, so within one entry no order is set.
            if (!discri.trimmed().isEmpty() && !historicos_.contains(seq))
                historicos_.insert(seq, codec.encode(discri));
        }
    }
    db::ResultSet rs = tr.query(ConsultaDiario::sql(periodo, filtro, dezembro));
    while (rs.next()) {
        // Texts are encoded back to the server's bytes so Registro holds them the same way on both
        // paths.
        registros_.push_back({static_cast<int>(rs.value("PARTE").asInt()), rs.value("SEQ_SAGRES").asInt(),
                              codec.encode(rs.value("ESTORNO").asString()).toStdString(), rs.value("UG").asInt(),
                              rs.value("DATAE"), codec.encode(rs.value("TIPO").asString()).toStdString()});
    }
}

std::optional<QString> LeituraDiario::historico(qint64 seq) const
{
    const auto it = historicos_.constFind(seq);
    if (it == historicos_.constEnd())
        return std::nullopt;
    // Decoded and cut to 150 characters; nullopt for an entry that had no non-blank history.
    return db::TextCodec().decode(*it).left(150);
}
