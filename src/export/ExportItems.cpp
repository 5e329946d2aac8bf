/*
 * Holds the fixed table of the 37 SAGRES export items, each with its number, check-list caption,
 * output file name and the ExportRun member that writes it, and looks entries up by number.
 * exportItem finds an entry by position, so the table must stay ordered by number from 1 with no
 * gaps: item n sits at index n - 1. Entries with a null generator (items 7 to 13 and 33 to 37)
 * have no member here; ExportRun::runGenerators calls item.generator for a ticked item unless a
 * generator was registered for that number with ExportRun::setGenerator.
 */
#include "ExportItems.h"

#include "ExportRun.h"

namespace {

using G = void (ExportRun::*)();

// The generator field is a pointer to member, so G(nullptr) spells the null member pointer of that
// exact type inside the braced initializer. The order of this table is also the order in which
// runGenerators writes the files.
const ExportItem kItems[] = {
    {1, QStringLiteral(u"01. Orçamento"), QStringLiteral("Orcamento.txt"), &ExportRun::Orcamento},
    {2, QStringLiteral(u"02. Unid. Orçamentária"), QStringLiteral("UnidadeOrcamentaria.txt"), &ExportRun::UnidadeOrcamentaria},
    {3, QStringLiteral("03. Programas"), QStringLiteral("Programas.txt"), &ExportRun::Programas},
    {4, QStringLiteral(u"04. Ações"), QStringLiteral("Acao.txt"), &ExportRun::Acao},
    {5, QStringLiteral("05. PPA"), QStringLiteral("PPA.txt"), &ExportRun::PPA},
    {6, QStringLiteral(u"06. Dotação"), QStringLiteral("Dotacao.txt"), &ExportRun::Dotacao},
    {7, QStringLiteral(u"07. Contas Bancárias"), QStringLiteral("CadastroContaBancaria.txt"), G(nullptr)},
    {8, QStringLiteral("08. Relac. Fonte Pagadora"), QStringLiteral("RelacionamentoCCorrenteFontePagadora.txt"), G(nullptr)},
    {9, QStringLiteral("09. Relac. Receita Extra"), QStringLiteral("RelacionamentoReceitaExtra.txt"), G(nullptr)},
    {10, QStringLiteral("10. Relac. Despesa Extra"), QStringLiteral("RelacionamentoDespesaExtra.txt"), G(nullptr)},
    {11, QStringLiteral("11. Receita Prevista"), QStringLiteral("ReceitaPrevista.txt"), G(nullptr)},
    {12, QStringLiteral(u"12. Atualiz. Orçamentária"), QStringLiteral("AtualizacaoOrcamentaria.txt"), G(nullptr)},
    {13, QStringLiteral("13. Decretos"), QStringLiteral("DecretoseOficios.txt"), G(nullptr)},
    {14, QStringLiteral("14. Empenhos"), QStringLiteral("Empenhos.txt"), &ExportRun::Empenhos},
    {15, QStringLiteral("15. Estorno Empenho"), QStringLiteral("Estorno.txt"), &ExportRun::Estorno},
    {16, QStringLiteral(u"16. Liquidação"), QStringLiteral("Liquidacao.txt"), &ExportRun::Liquidacao},
    {17, QStringLiteral(u"17. Estorno Liquidação"), QStringLiteral("EstornoLiquidacao.txt"), &ExportRun::EstornoLiquidacao},
    {18, QStringLiteral("18. Pagamento"), QStringLiteral("Pagamentos.txt"), &ExportRun::Pagamentos},
    {19, QStringLiteral("19. Estorno Pagamento"), QStringLiteral("EstornoPagamento.txt"), &ExportRun::EstornoPagamento},
    {20, QStringLiteral(u"20. Retenção"), QStringLiteral("Retencao.txt"), &ExportRun::Retencao},
    {21, QStringLiteral(u"21. Receita Orçamentária"), QStringLiteral("ReceitaOrcamentaria.txt"), &ExportRun::ReceitaOrcamentaria},
    {22, QStringLiteral("22. Receita Extra"), QStringLiteral("ReceitaExtra.txt"), &ExportRun::ReceitaExtra},
    {23, QStringLiteral("23. Despesa Extra"), QStringLiteral("DespesaExtra.txt"), &ExportRun::DespesaExtra},
    {24, QStringLiteral("24. Transf. Recebida"), QStringLiteral("TransfRecebida.txt"), &ExportRun::TransfRecebida},
    {25, QStringLiteral("25. Transf. Concedida"), QStringLiteral("TransfConcedida.txt"), &ExportRun::TransfConcedida},
    {26, QStringLiteral("26. Cancelamento Restos"), QStringLiteral("CancelamentoRestos.txt"), &ExportRun::CancelamentoRestos},
    {27, QStringLiteral("27. Pagamento Restos"), QStringLiteral("PagamentosRestos.txt"), &ExportRun::PagamentosRestos},
    {28, QStringLiteral("28. Estorno Pag. Restos"), QStringLiteral("EstornoPagamentoRestos.txt"), &ExportRun::EstornoPagamentoRestos},
    {29, QStringLiteral(u"29. Retenção Restos"), QStringLiteral("RetencaoRestos.txt"), &ExportRun::RetencaoRestos},
    {30, QStringLiteral(u"30. Conciliação Bancária"), QStringLiteral("ConciliacaoBancaria.txt"), &ExportRun::ConciliacaoBancaria},
    {31, QStringLiteral("31. Saldo Inicial"), QStringLiteral("SaldoInicial.txt"), &ExportRun::SaldoInicial},
    {32, QStringLiteral("32. Saldo Mensal"), QStringLiteral("SaldoMensal.txt"), &ExportRun::SaldoMensal},
    {33, QStringLiteral(u"33. Diário Financeiro"), QStringLiteral("DiarioFinanceiro.txt"), G(nullptr)},
    {34, QStringLiteral(u"34. Lançamento Contábil"), QStringLiteral("LancamentoContabil.txt"), G(nullptr)},
    {35, QStringLiteral("35. Fornecedores"), QStringLiteral("Fornecedores.txt"), G(nullptr)},
    {36, QStringLiteral("36. Ordenador"), QStringLiteral("Ordenador.txt"), G(nullptr)},
    {37, QStringLiteral(u"37. Código Folha Pag."), QStringLiteral("CodigoAgrupamentoFolhaPagamento.txt"), G(nullptr)},
};

} // namespace

std::span<const ExportItem> exportItems()
{
    // The span covers the whole static table, so it stays valid for the program's lifetime.
    return kItems;
}

const ExportItem* exportItem(int number)
{
    // Numbers outside 1 to 37 (zero, negatives, 38 and above) give nullptr; for example
    // exportItem(14) returns &kItems[13], the Empenhos entry.
    if (number < 1 || number > static_cast<int>(std::size(kItems)))
        return nullptr;
    return &kItems[number - 1];
}
