#pragma once

#include "VoraIni.h"

#include "core/db/ConnectionParams.h"

#include <QString>
#include <QStringList>

// Where the program looks for VORA.INI: the program folder (or the folder named by
// VORA_INI_DIR), and the per-user folder under APPDATA.
struct IniLocation {
    QString programDir;   // ends with a separator
    QString appData;      // value of APPDATA, may be empty

    static IniLocation current();
    // Folder `dir` in place of the program folder (the command line's --ini); current()
    // when `dir` is empty.
    static IniLocation forFolder(const QString& dir);
};

// Folder of the running program, or VORA_INI_DIR when set; ends with a separator.
QString programFolder();

QString LocalizaIni(const QString& fileName, const IniLocation& where);
QString LocalizaIni(const QString& fileName);

// VORA.INI as LocalizaIni finds it.
VoraIni currentVoraIni(const IniLocation& where);
VoraIni currentVoraIni();

// Throws std::runtime_error("Não é possível criar o diretório: " + path) when the
// server-side TABDEF folder is missing and cannot be created.
QString RetornaDiretorio(const QString& code, const VoraIni& ini, QChar workstationSeparator);
QString RetornaDiretorio(const QString& code);

// Login and parameters for the year database and the PCASP reference database.
db::ConnectionParams voraConnectionParams(const VoraIni& ini, QChar workstationSeparator);
db::ConnectionParams pcaspConnectionParams(const VoraIni& ini, QChar workstationSeparator);

// A throw-away connection to `fileName` in the folder of `code` (its first "D"
// read as "B") is opened and closed.
bool TestaBaseDados(const QString& fileName, const QString& code, const VoraIni& ini, QChar workstationSeparator);
bool TestaBaseDados(const QString& fileName, const QString& code);

// Starts a program (a command line, possibly with arguments) without waiting.
bool ExecutaPrograma(const QString& commandLine);

QChar workstationSeparator();
