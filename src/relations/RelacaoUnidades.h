#pragma once

#include "core/db/DataSet.h"

#include <QDate>
#include <QStringList>

namespace db {
class Connection;
}

// The SAGRES data of the budget units in use (TABUNIDADE): unit code, legal nature and
// the secretary's name, CPF and appointing act. Rows are written by PODER, ORGAO and
// UNIDADE; only the SAGRES columns are written.
class RelacaoUnidades {
public:
    explicit RelacaoUnidades(db::Connection& conexao);

    // Choices of "Tipo:" (CODTCE) and "Instrumento Normativo:" (SAGRES_ATO); the item's
    // text is stored cut to the column's size, its first character is what SAGRES reads.
    static const QStringList& tipos();
    static const QStringList& instrumentos();
    static QString mensagemNenhumaUnidade();

    // Codes of the units that own budget appropriations of an entity, that commitments
    // record as their previous-year unit, or that commitments still payable on `data`
    // (1 January of the year) record so.
    QStringList codigosEmUso(const QDate& data);

    // Reads the units in use; false (list unchanged) when there is none.
    bool abre(const QDate& data);
    bool aberta() const { return aberta_; }
    db::DataSet& unidades() { return unidades_; }

    // Throws the database's error after rolling back; the changes then stay pending.
    void salva();
    void cancela() { unidades_.cancelUpdates(); }

private:
    db::Connection& conexao_;
    db::DataSet unidades_;
    bool aberta_ = false;
};
