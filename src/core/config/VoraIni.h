#pragma once

#include <QChar>
#include <QString>

// The keys of section VORA of the accounting system's VORA.INI, with their defaults
// applied. This program never writes that file.
struct VoraIni {
    QString arquivo;   // the file read; empty for values made in code
    QString ano;
    QString dll;   // as written; each reader has its own default
    QString servidor;
    QString servidorTabdef;
    QString soServidor;
    QString caminhoBaseDados;
    QString diretorioServidor;
    QString caminhoBaseDadosTabdef;
    QString diretorioServidorTabdef;
    QString terminalServices;

    // Database login. Firebird's ISC_USER/ISC_PASSWORD, when set, win over the keys
    // Usuario_Banco/Senha_Banco of section VORA; without either the installation's
    // historical login applies.
    QString usuarioBanco;
    QString senhaBanco;

    static VoraIni read(const QString& iniPath);

    bool serverMode() const { return !servidor.isEmpty(); }
    QChar serverSeparator() const;

    // "D", "B", "TD" or "TB" (any case) to a path ending with a separator; empty for
    // any other code. `workstationSeparator` is "\" on Windows and "/" elsewhere.
    // Nothing is created here (see RetornaDiretorio).
    QString directory(const QString& code, QChar workstationSeparator) const;
};

// A folder as written in a configuration file, relative ones taken from `baseFolder`
// (so that a workspace can be copied or moved): the absolute folder with the platform's
// separators and a trailing separator. Absolute values ("/x", "\\srv\x", "C:\x") and
// an empty one are returned as they are.
QString resolveFolder(const QString& value, const QString& baseFolder);

// The part of a path up to "VORA_8" (found without regard to case, appended in
// capitals); the whole path when it holds no "VORA_8".
QString vora8Root(const QString& path);
