#pragma once

#include <QObject>
#include <QMap>
#include <functional>

class QWidget;

// The windows the main window opens, announced here by the rooms that own them, so that
// the main window depends on none of them and none of them on the main window. A command
// whose window is not registered is disabled.
class RegistroJanelas : public QObject {
    Q_OBJECT
public:
    enum class Janela {
        Exportacao,            // TfrmGeraArquivoTXT, an MDI child
        Relatorios,            // TfrmAnexosTCE, an MDI child
        Entidades,             // TFSagreEntidade
        Unidades,              // TFSagresUnidade
        VinculosAplicacao,     // TFrmRelacionarFonte
        SubElementos,          // TFrmRelacionarCATEC
        ReceitaOrcamentaria,   // TFM9, budget-revenue page
        ReceitasDeducao,       // TFM9, deduction page (plain modal, no dimmed layer)
        ReceitaExtra,          // TFM9, extra-revenue page
        DespesaExtra,          // TFM9, extra-expense page
        ProgramasPPA,          // TFrmRelacionarPrograma
        TipoFolha,             // TFrmTipoFolha
        Ordenadores,           // TFrmAgPoliticoOrdenador
        Acerto,                // TfrmAcerto
        ContasCorrentes,       // TfrmContaCorrentePI
        CaminhoNotas,          // TfrmCaminhoNotas
    };
    Q_ENUM(Janela)

    // Makes the window with `parent` as its parent; the dialogs among them are QDialogs.
    using Fabrica = std::function<QWidget*(QWidget* parent)>;

    // An empty factory withdraws the window.
    void registra(Janela janela, Fabrica fabrica);
    bool registrada(Janela janela) const { return fabricas_.contains(janela); }
    // The window, or nullptr when none is registered.
    QWidget* cria(Janela janela, QWidget* parent) const;

signals:
    void alterado();

private:
    QMap<Janela, Fabrica> fabricas_;
};
