#pragma once

#include "core/db/DataSet.h"

namespace db {
class Connection;
}

// The SAGRES code (CODAUDESP) of each accounting entity of TABEMPRESA. Only that column
// is written; rows are found by EMPRESA and the code they had.
class RelacaoEntidades {
public:
    explicit RelacaoEntidades(db::Connection& conexao);

    void abre();
    db::DataSet& entidades() { return entidades_; }

    // VORA refuses changes to a locked entity, so its lock dates (TRAVA, TRAVADIARIO) are
    // cleared before the codes are applied and put back afterwards, all in one
    // transaction: either everything commits or nothing changed. Throws the database's
    // error after rolling back; the edited codes then stay pending.
    void salva();

private:
    db::Connection& conexao_;
    db::DataSet entidades_;
};
