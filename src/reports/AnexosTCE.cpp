/*
 * Registers the annexes as a fixed list of eight entries, numbered 1 to 8, each carrying its
 * titles, form name, month flag and a factory that builds its AnexoTCE subclass. The list is built
 * once and shared by reference; anexoTCE looks an entry up by number, and a caller creates the
 * annex through the entry's cria.
 */
#include "AnexosTCE.h"

#include "TFAnexoBens.h"
#include "TFAnexoDecretos.h"
#include "TFAnexoEmpenhos.h"
#include "TFAnexoExtra.h"
#include "TFAnexoExtraDetalhes.h"
#include "TFAnexoQDD.h"
#include "TFAnexoRestos.h"
#include "TFAnexoRestosFornecedor.h"

namespace {

// One instantiation per annex class gives a plain function to store in AnexoInfo::cria; the class
// must be constructible from a Tdm& and the parameters.
template <class Anexo>
std::unique_ptr<AnexoTCE> cria(Tdm& dm, const AnexoParametros& parametros)
{
    return std::make_unique<Anexo>(dm, parametros);
}

} // namespace

const QList<AnexoInfo>& anexosTCE()
{
    // A function-local static: built on the first call, then the same list for the rest of the
    // program, so references and pointers into it stay valid.
    static const QList<AnexoInfo> lista = {
        {1, QStringLiteral("ANEXO I"), QStringLiteral("Relação de Empenhos Emitidos no Exercício"),
         QStringLiteral("TFAnexoEmpenhos"), true, &cria<TFAnexoEmpenhos>},
        {2, QStringLiteral("ANEXO II"), QStringLiteral("Relação dos Restos a Pagar no Exercício"),
         QStringLiteral("TFAnexoRestos"), true, &cria<TFAnexoRestos>},
        {3, QStringLiteral("ANEXO III"), QStringLiteral("Relação dos Restos a Pagar por Fornecedor"),
         QStringLiteral("TFAnexoRestosFornecedor"), true, &cria<TFAnexoRestosFornecedor>},
        {4, QStringLiteral("ANEXO IV"), QStringLiteral("Bens Incorporados"), QStringLiteral("TFAnexoBens"), false,
         &cria<TFAnexoBens>},
        {5, QStringLiteral("ANEXO V"), QStringLiteral("Quadro de Detalhamento da Despesa"), QStringLiteral("TFAnexoQDD"),
         true, &cria<TFAnexoQDD>},
        {6, QStringLiteral("ANEXO VI"), QStringLiteral("Demons. Origem e Apli. Rec. não Consignados no Orçamento"),
         QStringLiteral("TFAnexoExtra"), false, &cria<TFAnexoExtra>},
        {7, QStringLiteral("ANEXO VII"),
         QStringLiteral("Demons. Origem e Apli. Rec. não Consignados no Orçamento (Detalhado)"),
         QStringLiteral("TFAnexoExtraDetalhes"), false, &cria<TFAnexoExtraDetalhes>},
        {8, QStringLiteral("ANEXO VIII"), QStringLiteral("Emissão dos Decretos"), QStringLiteral("TFAnexoDecretos"), false,
         &cria<TFAnexoDecretos>},
    };
    return lista;
}

const AnexoInfo* anexoTCE(int numero)
{
    // A linear search that returns the first entry with that number, pointing into the static
    // list.
    for (const AnexoInfo& info : anexosTCE())
        if (info.numero == numero)
            return &info;
    // Every number from 1 to 8 is present, so any other number gets nullptr.
    return nullptr;
}
