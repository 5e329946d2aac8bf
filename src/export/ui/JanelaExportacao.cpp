/*
 * Registers the factory that builds the export window. When the parent's top window is the main
 * navigation, execucaoAlterada disables that navigation while a run is under way and enables it
 * again afterwards.
 */
#include "JanelaExportacao.h"

#include "TfrmGeraArquivoTXT.h"
#include "widgets/NavegacaoPrincipal.h"
#include "widgets/RegistroJanelas.h"

void registraJanelaExportacao(RegistroJanelas& registro, Tdm& dm)
{
    registro.registra(RegistroJanelas::Janela::Exportacao, [&dm](QWidget* parent) -> QWidget* {
        auto* exportacao = new TfrmGeraArquivoTXT(dm, parent);
        if (auto* principal = parent ? dynamic_cast<NavegacaoPrincipal*>(parent->window()) : nullptr) {
            QObject::connect(exportacao, &TfrmGeraArquivoTXT::execucaoAlterada, exportacao,
                             [principal](bool emExecucao) { principal->setNavegacaoHabilitada(!emExecucao); });
        }
        return exportacao;
    });
}
