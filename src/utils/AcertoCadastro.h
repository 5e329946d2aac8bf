#pragma once

#include "ConsultaCadastro.h"
#include "core/UserMessage.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

// Moves one programme, action or budget unit into a month of the fiscal year by
// setting its DT_INSERIR to the first day of that month, so that the month's registry
// files send it again. Each change is one statement committed at once.
class AcertoCadastro {
public:
    enum class Cadastro { Programa, Acao, Unidade };

    AcertoCadastro(db::Connection& conexao, QString exercicio);

    // "01." + year to "12." + year, in order.
    QStringList meses() const;
    // The first day of a month text of the list; nothing for any other text.
    std::optional<QDate> dataDoMes(const QString& mes) const;

    // Checks the month and the code, looks the code up exactly as typed (trailing
    // blanks included) and updates it. Answers the message to show, success included,
    // and the control that needs the focus after a validation failure. Database
    // errors are thrown.
    enum class Foco { Nenhum, Mes, Codigo };
    struct Resultado {
        UserMessage mensagem;
        Foco foco = Foco::Nenhum;
        bool alterado = false;
    };
    Resultado executa(Cadastro cadastro, const QString& codigo, const QString& mes);

    // The search statements of a kind of registration.
    static const ConsultaCadastro& consulta(Cadastro cadastro);

private:
    db::Connection& conexao_;
    QString exercicio_;
};
