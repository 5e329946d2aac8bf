#pragma once

#include <QMap>
#include <QMainWindow>
#include <functional>

class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QToolButton;
class Tdm;

// The main window: an MDI parent with the black banner ("Sair"), the side bar of five
// groups, the help button and the four-panel status bar. The export and reports
// windows open as its maximised MDI child, one at a time; every other window is a
// modal dialog shown over a dimmed background.
//
// The windows it opens come from factories set by the program's start-up, so that this
// window does not depend on them; a command whose window has no factory is disabled.
class TFrmPrincipalPB2016 : public QMainWindow {
    Q_OBJECT
public:
    using FabricaJanela = std::function<QWidget*(QWidget* parent)>;
    using FabricaDialogo = std::function<QDialog*(QWidget* parent)>;

    // The dialogs reached from the side bar and its two pop-up menus.
    enum class Janela {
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

    explicit TFrmPrincipalPB2016(Tdm& dm, QWidget* parent = nullptr);

    void setFabricaExportacao(FabricaJanela fabrica);
    void setFabricaRelatorios(FabricaJanela fabrica);
    void setFabricaDialogo(Janela janela, FabricaDialogo fabrica);

    QMdiArea* mdiArea() const { return mdiArea_; }
    // The child window when one is open and visible.
    QMdiSubWindow* janelaFilha() const;

    // Browse state of a child enables the side bar and the menus, edit state disables them.
    void setNavegacaoHabilitada(bool habilitada);

    QMenu* menuRelacionamentos() const { return mnuRelacionamentos_; }
    QMenu* menuUtilitarios() const { return mnuUtilitarios_; }
    QAction* acao(Janela janela) const { return acoes_.value(janela); }

    // Commands of the side bar, the banner and the menus.
    void btnGerarArquivosClick();
    void btnRelatoriosClick();
    void btnSairClick();
    void btnHelpClick();
    void btnRelacionamentosClick();
    void btnUtilitariosClick();
    void mnuAcertaCadastrosClick();

    // Caption, status bar and date format; then, on the first show, the entity's name
    // and the one-time code migration.
    void FormCreate();
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* criaBanner();
    QWidget* criaBarraLateral();
    void criaMenus();
    void criaBarraStatus();
    QToolButton* botaoLateral(const QString& texto, const QString& dica, const QIcon& icone);
    QAction* itemMenu(QMenu* menu, const QString& texto, Janela janela);
    void abreDialogo(Janela janela);
    // Closes the child window when one is visible; false when it refused to close.
    bool fechaJanelaFilha();
    void abreJanelaFilha(const FabricaJanela& fabrica);
    void atualizaHabilitacao();

    Tdm& dm_;
    bool formShowFeito_ = false;
    bool navegacaoHabilitada_ = true;

    QMdiArea* mdiArea_ = nullptr;
    QPushButton* btnSair_ = nullptr;
    QLabel* lblResolucao_ = nullptr;
    QToolButton* btnGerarArquivos_ = nullptr;
    QToolButton* btnRelacionamentos_ = nullptr;
    QToolButton* btnTipoFolha_ = nullptr;
    QToolButton* btnOrdenadores_ = nullptr;
    QToolButton* btnUtilitarios_ = nullptr;
    QToolButton* btnRelatorios_ = nullptr;
    QPushButton* btnHelp_ = nullptr;
    QMenu* mnuRelacionamentos_ = nullptr;
    QMenu* mnuUtilitarios_ = nullptr;
    QAction* mnuAcertaCadastros_ = nullptr;
    QList<QLabel*> paineis_;

    FabricaJanela fabricaExportacao_;
    FabricaJanela fabricaRelatorios_;
    QMap<Janela, FabricaDialogo> fabricas_;
    QMap<Janela, QAction*> acoes_;
};
