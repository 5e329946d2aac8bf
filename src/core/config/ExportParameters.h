#pragma once

#include "IniFile.h"

#include <QChar>
#include <QString>

struct VoraIni;

// The module's parameter file TCEPBPARAM.INI in the year folder: the last output
// folder and unit code, the text editor, and the share of the error log in the
// export window's splitter. The splitter share is read and written in section
// TCEPB only, so that what the window saves at close is what the next error shows.
class ExportParameters {
public:
    explicit ExportParameters(const QString& iniPath);
    // The year folder (directory code "D") + "TCEPBPARAM.INI".
    static QString iniPath(const VoraIni& ini, QChar workstationSeparator);

    const QString& path() const { return ini_.path(); }
    // Why the last save failed.
    QString errorString() const { return ini_.errorString(); }

    QString CAMINHO() const;
    QString UNIDADE() const;
    QString BLOCO_NOTAS() const;
    // Percentage of the splitter left to the status list once the log shows: the
    // PNLERRO value when present, a whole number from 1 to 98; else 70.
    int PNLERRO() const;

    // Written at each run. Returns false when the file cannot be written.
    bool saveCaminhoUnidade(const QString& caminho, const QString& unidade);
    bool savePNLERRO(int percent);
    // The editor path as given, an empty one included.
    bool saveBLOCO_NOTAS(const QString& caminho);

private:
    IniFile ini_;
};
