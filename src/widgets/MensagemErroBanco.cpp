/*
 * Translates the text of a database error into user messages, shows each one in its own box, and
 * ends the program when the translation asks for it.
 */
#include "MensagemErroBanco.h"

#include "MostraMensagem.h"
#include "SagresApplication.h"
#include "core/config/Diretorios.h"
#include "session/ErroBanco.h"

bool MensagemErroBanco(const QString& texto)
{
    // The lock lookup is passed to the translation as a callable rather than as its result.
    const ErroBancoReport report = traduzErroBanco(texto, [] {
        return consultaBloqueioBanco(currentVoraIni(), workstationSeparator());
    });
    for (const UserMessage& message : report.messages)
        MostraMensagem(message);
    if (report.finalizar)
        SagresApplication::finaliza();
    return true;
}
