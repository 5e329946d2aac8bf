#pragma once

#include "CadastroRegistro.h"

#include <optional>

// The payroll grouping codes SAGRES asks for (TCEPB_TIPOFOLHA).
class CadastroTipoFolha : public CadastroRegistro {
public:
    explicit CadastroTipoFolha(db::Connection& conexao);

    // The field "&Ok" refuses to save blank, with its message; none when both are filled.
    struct CampoEmBranco {
        QString campo;
        QString mensagem;
    };
    static std::optional<CampoEmBranco> campoEmBranco(const QString& codigo, const QString& descricao);
};
