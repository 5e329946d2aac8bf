#pragma once

#include "core/db/DataSet.h"

namespace db {
class Connection;
}

// Annex V, "QUADRO DE DETALHAMENTO DA DESPESA (EXECUÇÃO)": what was committed per
// appropriation and expense nature up to a month, by power, budget unit and programme
// classification, with the amount spread over the kind of its project/activity.
class TFAnexoQDD {
public:
    // Up to `mes` (1-12); `empresa` 0 for every entity.
    // Besides the query's columns, VAL_PROJETO, VAL_ATIVIDADE and VAL_OPESPECIAL: VADEM
    // in the one that TIPO names (1 project, 2 activity, 3 or 4 special operation).
    static db::DataSet dados(db::Connection& conexao, int mes, int empresa);
};
