#pragma once

#include <QString>

// Opens the help file VORA9.chm of the program folder at `topico` (for example
// "::/IDH_Topic190.htm"); a warning box when the file is missing. Returns whether the
// viewer was started.
bool AbreAjuda(const QString& topico);
