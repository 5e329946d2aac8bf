#pragma once

namespace db {
class Connection;
}

// The SAGRES codes of the expense and revenue tables moved once from BALCO_TCE to
// COD_TCE. A table is migrated only while none of its rows has a COD_TCE, so this runs
// at every start and acts once. Each table commits on its own.
void MigraCodigosTce(db::Connection& conexao);
