/*
 * Maps class names to utility dialogs. The menu registration and the screenshot listing both lead
 * to criaJanelaUtilitario, which builds each dialog from the data module.
 */
#include "JanelasUtilitario.h"

#include "TfrmAcerto.h"
#include "TfrmCaminhoNotas.h"
#include "TfrmContaCorrentePI.h"
#include "TfrmCosulta.h"
#include "core/config/ExportParameters.h"
#include "session/Tdm.h"
#include "utils/AcertoCadastro.h"
#include "widgets/RegistroJanelas.h"

void registraJanelasUtilitario(RegistroJanelas& registro, Tdm& dm)
{
    using Janela = RegistroJanelas::Janela;
    const std::pair<Janela, QString> janelas[] = {
        {Janela::Acerto, QStringLiteral("TfrmAcerto")},
        {Janela::ContasCorrentes, QStringLiteral("TfrmContaCorrentePI")},
        {Janela::CaminhoNotas, QStringLiteral("TfrmCaminhoNotas")},
    };
    for (const auto& [janela, nome] : janelas) {
        // nome is copied into the lambda because the array is local and gone by the time the
        // factory runs; dm is held by reference.
        registro.registra(janela, [&dm, nome = nome](QWidget* parent) -> QWidget* {
            return criaJanelaUtilitario(nome, dm, parent);
        });
    }
}

QStringList nomesJanelasUtilitario()
{
    // TfrmCosulta is listed for screenshots even though no menu item is registered for it.
    return {QStringLiteral("TfrmAcerto"), QStringLiteral("TfrmContaCorrentePI"), QStringLiteral("TfrmCaminhoNotas"),
            QStringLiteral("TfrmCosulta")};
}

QDialog* criaJanelaUtilitario(const QString& nome, Tdm& dm, QWidget* parent)
{
    if (nome == u"TfrmAcerto")
        return new TfrmAcerto(dm, parent);
    if (nome == u"TfrmContaCorrentePI")
        return new TfrmContaCorrentePI(dm, parent);
    // The notes-path window receives only the ini path, built from the data module's values.
    if (nome == u"TfrmCaminhoNotas")
        return new TfrmCaminhoNotas(ExportParameters::iniPath(dm.voraIni(), dm.separator()), parent);
    // The code search of the register fixes (it has no menu item of its own), on the
    // programmes.
    if (nome == u"TfrmCosulta")
        return new TfrmCosulta(dm.Conexao(), AcertoCadastro::consulta(AcertoCadastro::Cadastro::Programa), parent);
    return nullptr;
}
