/*
 * Creates the relationship windows in two ways. registraJanelasRelacao gives the window registry a
 * factory for each menu entry. criaJanelaRelacao builds a window from its class name, with sample
 * state for some windows. nomesJanelasRelacao lists exactly the sixteen names that
 * criaJanelaRelacao recognises, so the two must be changed together.
 */
#include "JanelasRelacao.h"

#include "TFLista.h"
#include "TFListaCATEC.h"
#include "TFListaOrc.h"
#include "TFM9.h"
#include "TFrmAgPoliticoOrdenador.h"
#include "TFrmPesquisaVinculo.h"
#include "TFrmPesqUnidadeOrc.h"
#include "TFrmRelacionarCATEC.h"
#include "TFrmRelacionarFonte.h"
#include "TFrmRelacionarPrograma.h"
#include "TFrmTipoFolha.h"
#include "TFSagreEntidade.h"
#include "TFSagresUnidade.h"
#include "core/config/Diretorios.h"
#include "session/Tdm.h"
#include "widgets/RegistroJanelas.h"

#include <QCheckBox>

// Each factory captures dm by reference, so the Tdm must outlive the registry. Every call creates
// a new window.
void registraJanelasRelacao(RegistroJanelas& registro, Tdm& dm)
{
    using Janela = RegistroJanelas::Janela;
    using Modo = RelacaoFichas::Modo;
    registro.registra(Janela::Entidades, [&dm](QWidget* parent) { return new TFSagreEntidade(dm, parent); });
    registro.registra(Janela::Unidades, [&dm](QWidget* parent) { return new TFSagresUnidade(dm, parent); });
    registro.registra(Janela::TipoFolha, [&dm](QWidget* parent) { return new TFrmTipoFolha(dm, parent); });
    registro.registra(Janela::Ordenadores,
                                [&dm](QWidget* parent) { return new TFrmAgPoliticoOrdenador(dm, parent); });
    registro.registra(Janela::VinculosAplicacao,
                                [&dm](QWidget* parent) { return new TFrmRelacionarFonte(dm, parent); });
    registro.registra(Janela::ProgramasPPA,
                                [&dm](QWidget* parent) { return new TFrmRelacionarPrograma(dm, parent); });
    registro.registra(Janela::SubElementos,
                                [&dm](QWidget* parent) { return new TFrmRelacionarCATEC(dm, parent); });
    // The four TFM9 entries share one class and differ only in the mode passed to it.
    const std::pair<Janela, Modo> modos[] = {
        {Janela::ReceitaOrcamentaria, Modo::ReceitaOrcamentaria},
        {Janela::ReceitasDeducao, Modo::Deducao},
        {Janela::ReceitaExtra, Modo::ReceitaExtra},
        {Janela::DespesaExtra, Modo::DespesaExtra},
    };
    for (const auto& [janela, modo] : modos) {
        // Before C++20 a structured binding cannot be captured, so the mode is copied into the
        // lambda by an init-capture.
        registro.registra(janela, [&dm, modo = modo](QWidget* parent) { return new TFM9(dm, modo, parent); });
    }
}

QStringList nomesJanelasRelacao()
{
    return {QStringLiteral("TFSagreEntidade"), QStringLiteral("TFSagresUnidade"), QStringLiteral("TFrmPesqUnidadeOrc"),
            QStringLiteral("TFM9"),            QStringLiteral("TFM9-ReceitaExtra"), QStringLiteral("TFM9-DespesaExtra"),
            QStringLiteral("TFM9-Deducao"),    QStringLiteral("TFLista"),         QStringLiteral("TFListaOrc"),
            QStringLiteral("TFrmTipoFolha"),   QStringLiteral("TFrmAgPoliticoOrdenador"),
            QStringLiteral("TFrmRelacionarFonte"), QStringLiteral("TFrmPesquisaVinculo"),
            QStringLiteral("TFrmRelacionarPrograma"), QStringLiteral("TFrmRelacionarCATEC"),
            QStringLiteral("TFListaCATEC")};
}

QDialog* criaJanelaRelacao(const QString& nome, Tdm& dm, QWidget* parent)
{
    using Modo = RelacaoFichas::Modo;
    // Names are tested one by one against exact, case-sensitive literals.
    if (nome == u"TFSagreEntidade")
        return new TFSagreEntidade(dm, parent);
    if (nome == u"TFSagresUnidade")
        return new TFSagresUnidade(dm, parent);
    if (nome == u"TFrmPesqUnidadeOrc") {
        auto* pesquisa = new TFrmPesqUnidadeOrc(dm.Conexao(), parent);
        // Runs the search before returning, so the window opens already filled.
        pesquisa->btnPesquisarClick();
        return pesquisa;
    }
    if (nome == u"TFrmTipoFolha")
        return new TFrmTipoFolha(dm, parent);
    if (nome == u"TFrmAgPoliticoOrdenador")
        return new TFrmAgPoliticoOrdenador(dm, parent);
    if (nome == u"TFrmRelacionarFonte")
        return new TFrmRelacionarFonte(dm, parent);
    if (nome == u"TFrmPesquisaVinculo") {
        auto* pesquisa = new TFrmPesquisaVinculo(dm.Conexao(), parent);
        // Opens with "chkUsados" unchecked.
        pesquisa->chkUsados()->setChecked(false);
        return pesquisa;
    }
    if (nome == u"TFrmRelacionarPrograma")
        return new TFrmRelacionarPrograma(dm, parent);
    if (nome == u"TFrmRelacionarCATEC")
        return new TFrmRelacionarCATEC(dm, parent);
    if (nome == u"TFM9")
        return new TFM9(dm, Modo::ReceitaOrcamentaria, parent);
    if (nome == u"TFM9-ReceitaExtra")
        return new TFM9(dm, Modo::ReceitaExtra, parent);
    if (nome == u"TFM9-DespesaExtra")
        return new TFM9(dm, Modo::DespesaExtra, parent);
    if (nome == u"TFM9-Deducao")
        return new TFM9(dm, Modo::Deducao, parent);
    // Only the three pick-lists below need the folder. It is resolved outside tenta, so a failure
    // propagates to the caller.
    const QString pasta = RetornaDiretorio(QStringLiteral("TD"), dm.voraIni(), dm.separator());
    if (nome == u"TFLista") {
        // The pick-lists get a fixed title, status text and, for TFListaCATEC and TFListaOrc,
        // preset codes, so they open in a set state.
        auto* lista = new TFLista(pasta, QStringLiteral("09"), parent);
        lista->setTitulo(QStringLiteral("Código da Receita Extra"));
        lista->setStatus(QStringLiteral("2188.01.01 - INSS RETIDO"));
        return lista;
    }
    if (nome == u"TFListaCATEC") {
        auto* lista = new TFListaCATEC(pasta, parent);
        lista->setTitulo(QStringLiteral(" Relação de Categorias Econômicas"));
        lista->ELEMENTO = QStringLiteral("30");
        lista->DESDOBRO = QStringLiteral("07");
        lista->setStatus(QStringLiteral("3.3.90.30.07 - ELEMENTO (30)  GÊNEROS DE ALIMENTAÇÃO"));
        return lista;
    }
    if (nome == u"TFListaOrc") {
        auto* lista = new TFListaOrc(pasta, parent);
        lista->setTitulo(QStringLiteral("Código da Receita Orçamentária"));
        lista->setStatus(QStringLiteral("1112.02.00 - IPTU"));
        lista->setCodigo(QStringLiteral("1112"));
        return lista;
    }
    // Any name not matched above gives nullptr.
    return nullptr;
}
