/*
 * Opens every TABEMPRESA row with only CODAUDESP updatable and saves the pending changes through
 * salvaPendentes. Two hooks receive the save's transaction: limpa remembers and clears TRAVA and
 * TRAVADIARIO of each changed entity, and restaura writes the remembered values back.
 */
#include "RelacaoEntidades.h"

#include "SalvaPendentes.h"
#include "core/db/Transaction.h"

#include <QDate>
#include <QVariant>

namespace {

// The lock values of one changed entity. An invalid QVariant means no row was read for it.
struct Travas {
    qint64 empresa = 0;
    QVariant trava;
    QVariant travaDiario;
};

} // namespace

RelacaoEntidades::RelacaoEntidades(db::Connection& conexao) : conexao_(conexao)
{
    // abre copies this name onto the new dataset, so the name survives the move-assignment there.
    entidades_.setName(QStringLiteral("cdsEntidade"));
}

void RelacaoEntidades::abre()
{
    db::Transaction tr(conexao_, db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(QStringLiteral("select * from TABEMPRESA"));
    db::DataSet lista = db::DataSet::fromQuery(rs);
    tr.commit();
    lista.setName(entidades_.name());
    for (const db::FieldDef& f : QList<db::FieldDef>(lista.fields()))
        lista.setFieldUpdatable(f.name, f.name.compare(u"CODAUDESP", Qt::CaseInsensitive) == 0);
    entidades_ = std::move(lista);
}

void RelacaoEntidades::salva()
{
    QList<Travas> travas;
    for (int row = 0; row < entidades_.rowCount(); ++row) {
        // Only rows in a state other than Unchanged are collected, and the list is built before
        // any transaction starts.
        if (entidades_.rowState(row) != db::DataSet::RowState::Unchanged)
            travas.append({entidades_.value(row, QStringLiteral("EMPRESA")).toLongLong(), {}, {}});
    }
    const auto limpa = [&travas](db::Transaction& tr) {
        for (Travas& t : travas) {
            db::ResultSet rs =
                tr.query(QStringLiteral("select trava, travadiario from tabempresa where empresa = ? "), {t.empresa});
            // When no row is found, both values stay invalid and restaura skips the entity.
            if (rs.next()) {
                t.trava = rs["trava"].variant();
                t.travaDiario = rs["travadiario"].variant();
            }
            tr.execute(QStringLiteral("update tabempresa set travadiario = Null, trava = Null where empresa = ? "),
                       {t.empresa});
        }
    };
    const auto restaura = [&travas](db::Transaction& tr) {
        for (const Travas& t : travas) {
            // Each lock is written back on its own, only when a value was read for it.
            if (t.travaDiario.isValid())
                tr.execute(QStringLiteral("update tabempresa set travadiario = ? where empresa = ? "),
                           {t.travaDiario, t.empresa});
            if (t.trava.isValid())
                tr.execute(QStringLiteral("update tabempresa set trava = ?  where empresa = ? "), {t.trava, t.empresa});
        }
    };
    salvaPendentes(conexao_, entidades_, QStringLiteral("TABEMPRESA"), {QStringLiteral("EMPRESA")},
                   db::DataSet::UpdateWhere::KeyAndChanged, limpa, restaura);
}
