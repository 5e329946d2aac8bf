#pragma once

#include <QString>

// The name of the user working in this process, shown in the main window's status bar.
// Until someone logs in it is "MASTER".
QString usuarioAtual();
void setUsuarioAtual(const QString& nome);
