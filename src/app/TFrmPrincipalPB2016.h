#pragma once

#include "widgets/NavegacaoPrincipal.h"
#include "widgets/RegistroJanelas.h"

#include <QMap>
#include <QMainWindow>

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
// The windows it opens come from the registry the rooms that own them fill, so that this
// window depends on none of them; a command whose window is not registered is disabled.
class TFrmPrincipalPB2016 : public QMainWindow, public NavegacaoPrincipal {
    Q_OBJECT
public:
    using Janela = RegistroJanelas::Janela;

    TFrmPrincipalPB2016(Tdm& dm, const RegistroJanelas& registro, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdiArea_; }
    // The child window when one is open and visible.
    QMdiSubWindow* janelaFilha() const;

    // Browse state of a child enables the side bar and the menus, edit state disables them.
    void setNavegacaoHabilitada(bool habilitada) override;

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
    void abreJanelaFilha(Janela janela);
    void atualizaHabilitacao();

    Tdm& dm_;
    const RegistroJanelas& registro_;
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
    QMap<Janela, QAction*> acoes_;
};
