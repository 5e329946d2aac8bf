#pragma once

#include <QString>

class ExportObserver;

namespace db {
class Connection;
class Transaction;
} // namespace db

// Gives every journal line (CONDIA_TCE) of a period that has an account the SAGRES
// entry number (SEQ_SAGRES) of the entry it belongs to, in every entity. Lines in the
// order entity, kind, date, event, reversal, key share one number while kind, date,
// event, key and reversal stay the same; each change takes a new number from
// GEN_CONPLA_SAGRES_ID, which only grows.
//
// The walk over the lines runs inside the server, as one statement. The old numbers
// are cleared and the new ones stored in one transaction committed once: a failure half-way (a lock held by another export of the month, a lost
// connection, a constraint) rolls everything back, so each line keeps the number it
// had, and the error reaches the caller.
class NumeracaoDiario {
public:
    // sDtIni, sDtFim: the period literals of the run ('DD.MM.YYYY' with apostrophes).
    NumeracaoDiario(db::Connection& conexao, ExportObserver& observer, QString sDtIni, QString sDtFim);

    // Renumbers the period and returns the number of lines numbered. Throws
    // db::DbError after the rollback.
    qint64 numera();

    // The same inside `tr`, a read-write transaction of the connection, without
    // committing it: the caller commits or rolls back.
    qint64 numera(db::Transaction& tr);

    // The entry kind from IE (under alias A), as the journal file reports it.
    static QString expressaoTipo();

private:
    db::Connection& conexao_;
    ExportObserver& observer_;
    QString sDtIni_;
    QString sDtFim_;
};
