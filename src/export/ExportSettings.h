#pragma once

#include <QSet>
#include <QString>

// What the user chose for one export run, as the window or the command line took it;
// ExportRun::prepare checks it and makes the run values from it.
struct ExportSettings {
    int mes = 0;                 // reference month 1-12; 0 = not chosen
    QString empresa;             // accounting entity (TABEMPRESA.EMPRESA) as typed
    QString unidade;             // SAGRES managing-unit code (CODAUDESP) as typed
    QString caminho;             // output folder as typed (the run ends it with one separator)
    bool consolidado = false;    // "Exportar Dados Consolidados": no entity filter
    QSet<int> itens;             // ticked items, 1-37
    QString pastaLog;            // folder of LOG_ERROS.XML; empty: the program folder
};
