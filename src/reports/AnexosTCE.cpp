#include "AnexosTCE.h"

#include "TFAnexoBens.h"
#include "TFAnexoEmpenhos.h"
#include "TFAnexoRestos.h"
#include "TFAnexoRestosFornecedor.h"

namespace {

template <class Anexo>
std::unique_ptr<AnexoTCE> cria(Tdm& dm, const AnexoParametros& parametros)
{
    return std::make_unique<Anexo>(dm, parametros);
}

} // namespace

const QList<AnexoInfo>& anexosTCE()
{
    static const QList<AnexoInfo> lista = {
        {1, QStringLiteral("ANEXO I"), QStringLiteral("Relação de Empenhos Emitidos no Exercício"),
         QStringLiteral("TFAnexoEmpenhos"), true, &cria<TFAnexoEmpenhos>},
        {2, QStringLiteral("ANEXO II"), QStringLiteral("Relação dos Restos a Pagar no Exercício"),
         QStringLiteral("TFAnexoRestos"), true, &cria<TFAnexoRestos>},
        {3, QStringLiteral("ANEXO III"), QStringLiteral("Relação dos Restos a Pagar por Fornecedor"),
         QStringLiteral("TFAnexoRestosFornecedor"), true, &cria<TFAnexoRestosFornecedor>},
        {4, QStringLiteral("ANEXO IV"), QStringLiteral("Bens Incorporados"), QStringLiteral("TFAnexoBens"), false,
         &cria<TFAnexoBens>},
        // Annexes V to VIII follow here, in list order.
    };
    return lista;
}

const AnexoInfo* anexoTCE(int numero)
{
    for (const AnexoInfo& info : anexosTCE())
        if (info.numero == numero)
            return &info;
    return nullptr;
}
