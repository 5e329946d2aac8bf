#pragma once

#include <QString>
#include <optional>

namespace db {
class Transaction;
}

// An accounting entity of TABEMPRESA as the export looks it up: from the entity field of
// the export window, from the command line and before a run.
struct EntidadeContabil {
    qint64 empresa = 0;
    QString nome;
    QString codaudesp;   // its SAGRES managing-unit code, blank when not related yet
    QString tipo;        // "1" for the municipal executive

    bool prefeitura() const { return tipo == QLatin1String("1"); }

    // A code as typed: a whole number from 0 up, blanks around allowed. Anything else
    // names no entity and never reaches SQL.
    static bool codigoValido(const QString& codigo);
    // The entity of code `codigo` as typed; nothing when the code is not valid or names
    // no entity.
    static std::optional<EntidadeContabil> busca(db::Transaction& tr, const QString& codigo);
};
