#pragma once

#include "core/config/VoraIni.h"
#include "core/UserMessage.h"

#include <QChar>
#include <QString>
#include <functional>
#include <vector>

// The maintenance lock of the year database, as CADCLI records it.
struct BloqueioBanco {
    QString bloqBanco;   // "S" when locked
    QString bloqNome;
    QString bloqMsg;
};

// The boxes for a database error raised while a window saves, in the order they are
// shown, and whether the program must end after them (a deadlock).
struct ErroBancoReport {
    std::vector<UserMessage> messages;
    bool finalizar = false;
};

// `consultaBloqueio` reads the lock on a connection of its own; it is asked only when
// the text says the database is locked or a catastrophic failure happened, and any
// exception it throws counts as "not recognised".
ErroBancoReport traduzErroBanco(const QString& texto, const std::function<BloqueioBanco()>& consultaBloqueio);

// CADCLI's lock columns read on a throw-away connection to the year database.
BloqueioBanco consultaBloqueioBanco(const VoraIni& ini, QChar workstationSeparator);
