#pragma once

#include "DadosFornecedor.h"
#include "core/UserMessage.h"

#include <QString>
#include <exception>
#include <optional>
#include <vector>

// An error that reached the application-wide handler, reduced to what the translation
// looks at: its kind, its text and, for server errors, the ISC codes of the status vector.
struct ErrorInfo {
    enum class Kind {
        Server,       // a server error whose status vector holds a code of TraduzErroIB's table
        DataAccess,   // dataset, field and data-packet errors of the data layer, lost connections
        Conversion,   // a text that is not a number or a date
        Other,        // anything else, among them the server errors of no known code
    };

    Kind kind = Kind::Other;
    QString message;
    std::vector<long> iscCodes;
    bool connectionLost = false;   // the server connection went away (reconnect)
};

// What AppException decided: at most one box, and whether the main connection must be
// closed and opened again afterwards.
struct ErroTraduzido {
    std::optional<UserMessage> message;
    bool reconnect = false;
};

// Sorts an exception of the program into the kinds above. FatalError is not an error
// to translate: the handler shows its message and ends the program before asking this.
ErrorInfo classificaErro(std::exception_ptr error);

// The translation of the handler, tests in their fixed order.
ErroTraduzido AppException(const ErrorInfo& error, const DadosFornecedor& fornecedor = {});

// What the program says of an error that ended what the user asked for, where no
// window's handler shows it (the command line): a FatalError's own message, the
// handler's translation of a known error, else the error's text (caption "Erro").
UserMessage mensagemDoErro(std::exception_ptr error, const DadosFornecedor& fornecedor = {});

// The message for one server error code ("Atenção", information icon); nothing for a
// code outside the table. `message` is the server's text, appended where the table says.
std::optional<UserMessage> TraduzErroIB(long code, const QString& message, const DadosFornecedor& fornecedor = {});

// Shown when the main connection cannot be opened again after it was lost; the
// program goes on. `detalhe` is the reason, when there is one to tell.
UserMessage falhaReconexao(const QString& detalhe);
