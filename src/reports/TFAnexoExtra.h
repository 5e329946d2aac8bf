#pragma once

#include "core/db/DataSet.h"

#include <QDate>

namespace db {
class Connection;
}

// Annex VI, "DEMONSTRATIVO DA ORIGEM E APLICAÇÃO DE RECURSOS NÃO CONSIGNADOS NO
// ORÇAMENTO": the extra-budget ledger between two dates summed per entity and item.
class TFAnexoExtra {
public:
    // EMPRESA, NOME, EXTRA, DESCRICAO, SALDO_INICIAL, CREDIT, DEBIT, SALDO; `empresa` 0
    // for every entity.
    static db::DataSet dados(db::Connection& conexao, const QDate& dtIni, const QDate& dtFim, int empresa);
};
