#pragma once

#include "core/db/DataSet.h"

#include <QString>

namespace db {
class Connection;
}

// A typed text as a statement parameter. The server would take the parameter's type
// from the column it is compared with, and a text longer than the column would then
// fail instead of matching nothing; the text boxes accept at most this many characters.
constexpr int kTamanhoTextoDigitado = 1024;
QString parametroTextoDigitado();

// The statements of a code search: the first one (every row, when the search opens),
// the statement without condition and the start of its condition up to LIKE. The
// search text goes in as a bound parameter, so a row matches when its key column, in
// capitals, contains the text in capitals.
struct ConsultaCadastro {
    QString sql;
    QString filtro;
    QString campo;
    QString chave;   // the key column the caller takes from the chosen row

    db::DataSet abre(db::Connection& conexao) const;
    // An empty text lists every row again (the statement without condition).
    db::DataSet pesquisa(db::Connection& conexao, const QString& texto) const;
};
