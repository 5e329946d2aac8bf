/*
 * Payroll-type registry keyed by CODIGO alone, reading whole rows for both the edited row and the
 * list, with no read-only fields; campoEmBranco checks the two fields before saving.
 */
#include "CadastroTipoFolha.h"

CadastroTipoFolha::CadastroTipoFolha(db::Connection& conexao)
    : CadastroRegistro(conexao, {QStringLiteral("cdsTipo"),
                                 QStringLiteral("TCEPB_TIPOFOLHA"),
                                 {QStringLiteral("CODIGO")},
                                 QStringLiteral("select * from TCEPB_TIPOFOLHA where CODIGO =?"),
                                 QStringLiteral("select * from TCEPB_TIPOFOLHA"),
                                 {}})
{
}

std::optional<CadastroTipoFolha::CampoEmBranco> CadastroTipoFolha::campoEmBranco(const QString& codigo,
                                                                                 const QString& descricao)
{
    // The code is checked first, so when both fields are blank only CODIGO is reported. Text made
    // only of blanks counts as blank.
    if (codigo.trimmed().isEmpty())
        return CampoEmBranco{QStringLiteral("CODIGO"), QStringLiteral("O Campo Código não pode Ficar Vázio!")};
    if (descricao.trimmed().isEmpty())
        return CampoEmBranco{QStringLiteral("DESCRICAO"), QStringLiteral("O Campo Descrição não pode Ficar Vázio!")};
    return std::nullopt;
}
