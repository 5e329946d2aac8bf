#pragma once

#include "VoraIni.h"

#include "core/UserMessage.h"

#include <QChar>
#include <QString>

namespace db {
class DbError;
}

// What kept a database from opening, in the terms the user can act on.
enum class FalhaBanco {
    Nenhuma,          // it opened
    NaoEncontrada,    // no such file
    NaoEBanco,        // empty, truncated or not a Firebird database at all
    SemPermissao,     // the file (or its folder) cannot be written by this user
    LoginRecusado,    // user name or password refused
    EmUso,            // held by another program that does not share it
    Outra
};

struct DiagnosticoBanco {
    FalhaBanco falha = FalhaBanco::Nenhuma;
    QString caminho;         // the database as the connection names it
    QString textoServidor;   // the engine's or server's own text

    bool ok() const { return falha == FalhaBanco::Nenhuma; }
};

FalhaBanco classificaFalhaBanco(const db::DbError& error);

// Opens and closes a throw-away connection to `fileName` in the folder of `code` (its
// first "D" read as "B"), as TestaBaseDados does, and says what went wrong.
DiagnosticoBanco diagnosticaBaseDados(const QString& fileName, const QString& code, const VoraIni& ini,
                                      QChar workstationSeparator);

// The message that ends the program when the database cannot be opened. A missing file
// keeps the installation's historical text ("Base de Dados do sistema não encontrada
// ...") with the path looked for on a line under it; the others say what is wrong, with the server's text under it.
UserMessage mensagemFalhaBanco(const DiagnosticoBanco& diagnostico, const QString& fileName);
