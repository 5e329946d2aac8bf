#pragma once

#include <QString>

// The boxes for a database error raised while a window saves data (foreign and primary
// keys, required fields, missing columns, a database locked for maintenance). A
// deadlock ends the program after its box. Always true; the caller lets the error go on.
bool MensagemErroBanco(const QString& texto);
