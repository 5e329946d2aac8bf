#pragma once

#include "core/db/DataSet.h"

#include <QDate>

namespace db {
class Connection;
}

// Annex VII, the same ledger as annex VI one posting a row, by account.
class TFAnexoExtraDetalhes {
public:
    // EMPRESA, NEMPRESA, EXTRA, BALCO, TITCO, DTLAN, NOME, SALDO_INICIAL, CREDI, DEBIT,
    // SALDO, ordered by account, then entity and date; `empresa` 0 for every entity.
    static db::DataSet dados(db::Connection& conexao, const QDate& dtIni, const QDate& dtFim, int empresa);
};
