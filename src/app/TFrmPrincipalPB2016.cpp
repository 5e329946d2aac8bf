/*
 * Builds the main window: a banner across the top, a side bar of command buttons with the MDI area
 * to its right, and a four-panel status bar, then fills the caption and the status panels.
 * Commands reach their windows only through the registry. Each side-bar and menu action is stored
 * by window kind in acoes_, and atualizaHabilitacao enables it only when navigation is on and the
 * registry has that kind; it reruns whenever the registry signals a change. Export and reports
 * open as the single maximised MDI child, once any current child has closed, and every other kind
 * is created as a dialog and shown modally. Esc and "Sair" close the child first, and the program
 * only when no child is visible.
 */
#include "TFrmPrincipalPB2016.h"

#include "core/config/Diretorios.h"
#include "session/DadosFornecedor.h"
#include "session/MigracaoCodigosTce.h"
#include "session/Tdm.h"
#include "session/UsuarioAtual.h"
#include "widgets/AbreAjuda.h"
#include "widgets/MostraMensagem.h"
#include "widgets/TFrmFundo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Title of both message boxes shown by mnuAcertaCadastrosClick.
const QString kAtencao = QStringLiteral("Atenção");
// File name of the external tool, looked up in programFolder() and run with its full path in
// quotes.
const QString kFerramentaReparo = QStringLiteral("UnirFichas.exe");

} // namespace

// The order of steps matters: atualizaHabilitacao dereferences the buttons and actions made by
// criaBarraLateral and criaMenus, and FormCreate writes paineis_[2] and paineis_[3], so both must
// run after the widgets exist.
TFrmPrincipalPB2016::TFrmPrincipalPB2016(Tdm& dm, const RegistroJanelas& registro, QWidget* parent)
    : QMainWindow(parent), dm_(dm), registro_(registro)
{
    setObjectName(QStringLiteral("FrmPrincipalPB2016"));
    resize(1024, 720);

    // The banner goes in the menu-widget slot, so it sits above the central widget where a menu
    // bar would be.
    setMenuWidget(criaBanner());

    auto* centro = new QWidget(this);
    auto* layout = new QHBoxLayout(centro);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(criaBarraLateral());
    mdiArea_ = new QMdiArea(centro);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setBackground(QColor(96, 96, 96));
    // Stretch 1 gives the MDI area all the width left beside the side bar's fixed 210 pixels.
    layout->addWidget(mdiArea_, 1);
    setCentralWidget(centro);

    criaMenus();
    criaBarraStatus();
    // Connecting to the registry lets registrations made after construction enable their commands
    // without another call.
    connect(&registro_, &RegistroJanelas::alterado, this, &TFrmPrincipalPB2016::atualizaHabilitacao);
    atualizaHabilitacao();
    FormCreate();
}

QWidget* TFrmPrincipalPB2016::criaBanner()
{
    auto* banner = new QWidget(this);
    banner->setObjectName(QStringLiteral("pnlBanner"));
    banner->setAutoFillBackground(true);
    QPalette pal = banner->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    banner->setPalette(pal);
    banner->setFixedHeight(64);

    auto* layout = new QHBoxLayout(banner);
    layout->setContentsMargins(16, 6, 12, 6);
    auto* titulo = new QLabel(QStringLiteral("SAGRES  ·  TCE-PB"), banner);
    QFont fonte = titulo->font();
    // The title is 8 points larger than the default font.
    fonte.setPointSize(fonte.pointSize() + 8);
    fonte.setBold(true);
    titulo->setFont(fonte);
    layout->addWidget(titulo);
    layout->addStretch(1);

    lblResolucao_ = new QLabel(QStringLiteral("Resolução nº 1.605/2007"), banner);
    lblResolucao_->setObjectName(QStringLiteral("lblResolucao"));
    QFont fonteResolucao = lblResolucao_->font();
    fonteResolucao.setBold(true);
    lblResolucao_->setFont(fonteResolucao);
    // Hidden until btnRelatoriosClick shows it; nothing in this file hides it again.
    lblResolucao_->hide();
    layout->addWidget(lblResolucao_);
    layout->addSpacing(16);

    btnSair_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Sair"), banner);
    btnSair_->setObjectName(QStringLiteral("btnSair"));
    btnSair_->setMinimumSize(88, 34);
    connect(btnSair_, &QPushButton::clicked, this, &TFrmPrincipalPB2016::btnSairClick);
    layout->addWidget(btnSair_);
    return banner;
}

// Buttons are parented to the window and added to a layout by the caller; the Expanding horizontal
// policy makes each one fill the side bar's width.
QToolButton* TFrmPrincipalPB2016::botaoLateral(const QString& texto, const QString& dica, const QIcon& icone)
{
    auto* botao = new QToolButton(this);
    botao->setText(texto);
    botao->setToolTip(dica);
    botao->setIcon(icone);
    botao->setIconSize(QSize(24, 24));
    botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botao->setAutoRaise(true);
    botao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    botao->setMinimumHeight(34);
    return botao;
}

QWidget* TFrmPrincipalPB2016::criaBarraLateral()
{
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("pnlBarraLateral"));
    barra->setFixedWidth(210);
    barra->setAutoFillBackground(true);
    QPalette pal = barra->palette();
    pal.setColor(QPalette::Window, QColor(236, 236, 228));
    barra->setPalette(pal);

    auto* layout = new QVBoxLayout(barra);
    layout->setContentsMargins(6, 8, 6, 8);
    layout->setSpacing(2);

    // Adds a group heading, a dark band with bold white text after a 6-pixel gap; it captures
    // layout and barra by reference, so it is only called inside this function.
    const auto grupo = [&](const QString& titulo) {
        auto* rotulo = new QLabel(titulo, barra);
        rotulo->setAutoFillBackground(true);
        QPalette p = rotulo->palette();
        p.setColor(QPalette::Window, QColor(48, 48, 48));
        p.setColor(QPalette::WindowText, Qt::white);
        rotulo->setPalette(p);
        QFont f = rotulo->font();
        f.setBold(true);
        rotulo->setFont(f);
        rotulo->setContentsMargins(8, 4, 8, 4);
        layout->addSpacing(6);
        layout->addWidget(rotulo);
    };
    QStyle* s = style();

    grupo(QStringLiteral("SAGRES - PB"));
    btnGerarArquivos_ = botaoLateral(QStringLiteral("Gerar Arquivos"), QStringLiteral("Gerar Arquivos para o SAGRES"),
                                     s->standardIcon(QStyle::SP_FileDialogNewFolder));
    btnGerarArquivos_->setObjectName(QStringLiteral("btnGerarArquivos"));
    connect(btnGerarArquivos_, &QToolButton::clicked, this, &TFrmPrincipalPB2016::btnGerarArquivosClick);
    layout->addWidget(btnGerarArquivos_);

    grupo(QStringLiteral("Relacionamentos"));
    btnRelacionamentos_ = botaoLateral(QStringLiteral("Relacionamentos SAGRES"), QString(),
                                       s->standardIcon(QStyle::SP_FileDialogDetailedView));
    btnRelacionamentos_->setObjectName(QStringLiteral("btnRelacionamentos"));
    connect(btnRelacionamentos_, &QToolButton::clicked, this, &TFrmPrincipalPB2016::btnRelacionamentosClick);
    layout->addWidget(btnRelacionamentos_);

    grupo(QStringLiteral("Cadastros"));
    // The button takes the action as its default action, so enabling or disabling the stored
    // action in atualizaHabilitacao also enables or disables the button.
    const auto cadastro = [&](const QString& texto, Janela janela, const char* nome, QStyle::StandardPixmap icone) {
        auto* action = new QAction(s->standardIcon(icone), texto, this);
        // janela is captured by value because the lambda outlives this call.
        connect(action, &QAction::triggered, this, [this, janela] { abreDialogo(janela); });
        acoes_.insert(janela, action);
        QToolButton* botao = botaoLateral(texto, QString(), action->icon());
        botao->setDefaultAction(action);
        botao->setObjectName(QLatin1String(nome));
        layout->addWidget(botao);
        return botao;
    };
    btnTipoFolha_ = cadastro(QStringLiteral("Código Agrup. Folha"), Janela::TipoFolha, "btnTipoFolha",
                             QStyle::SP_FileDialogListView);
    btnOrdenadores_ = cadastro(QStringLiteral("Ordenadores por Unidade"), Janela::Ordenadores, "btnOrdenadores",
                               QStyle::SP_DirHomeIcon);

    grupo(QStringLiteral("Utilitários"));
    btnUtilitarios_ = botaoLateral(QStringLiteral("Utilitários SAGRES"), QString(),
                                   s->standardIcon(QStyle::SP_FileDialogContentsView));
    btnUtilitarios_->setObjectName(QStringLiteral("btnUtilitarios"));
    connect(btnUtilitarios_, &QToolButton::clicked, this, &TFrmPrincipalPB2016::btnUtilitariosClick);
    layout->addWidget(btnUtilitarios_);

    grupo(QStringLiteral("MUNICIPAL"));
    btnRelatorios_ = botaoLateral(QStringLiteral("Relatórios"), QStringLiteral("Impressão dos Anexos"),
                                  s->standardIcon(QStyle::SP_FileIcon));
    btnRelatorios_->setObjectName(QStringLiteral("btnRelatorios"));
    connect(btnRelatorios_, &QToolButton::clicked, this, &TFrmPrincipalPB2016::btnRelatoriosClick);
    layout->addWidget(btnRelatorios_);

    // The stretch pushes the help button to the bottom of the bar.
    layout->addStretch(1);

    btnHelp_ = new QPushButton(s->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Arquivo de Help"), barra);
    btnHelp_->setObjectName(QStringLiteral("btnHelp"));
    btnHelp_->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    btnHelp_->setMinimumHeight(32);
    connect(btnHelp_, &QPushButton::clicked, this, &TFrmPrincipalPB2016::btnHelpClick);
    layout->addWidget(btnHelp_);
    return barra;
}

// acoes_ keeps one action per window kind; inserting the same kind twice would replace the first
// action, which would then drop out of atualizaHabilitacao.
QAction* TFrmPrincipalPB2016::itemMenu(QMenu* menu, const QString& texto, Janela janela)
{
    QAction* action = menu->addAction(texto);
    connect(action, &QAction::triggered, this, [this, janela] { abreDialogo(janela); });
    acoes_.insert(janela, action);
    return action;
}

// The menus are not attached to a menu bar; btnRelacionamentosClick and btnUtilitariosClick pop
// them up under their buttons.
void TFrmPrincipalPB2016::criaMenus()
{
    mnuRelacionamentos_ = new QMenu(this);
    mnuRelacionamentos_->setObjectName(QStringLiteral("mnuRelacionamentos"));
    itemMenu(mnuRelacionamentos_, QStringLiteral("Relacionamento das Entidades Contábeis (VORA - SAGRES)"), Janela::Entidades);
    mnuRelacionamentos_->addSeparator();
    itemMenu(mnuRelacionamentos_, QStringLiteral("Relacionamento das Unidades Orçamentárias (VORA - SAGRES)"), Janela::Unidades);
    mnuRelacionamentos_->addSeparator();
    itemMenu(mnuRelacionamentos_, QStringLiteral("Relacionamento dos Vinculos de Aplicação"), Janela::VinculosAplicacao);
    itemMenu(mnuRelacionamentos_, QStringLiteral("Relacionamento dos SubElementos de Despesa"), Janela::SubElementos);
    mnuRelacionamentos_->addSeparator();
    itemMenu(mnuRelacionamentos_, QStringLiteral("Relacionamento Receita Orçamentária"), Janela::ReceitaOrcamentaria);
    itemMenu(mnuRelacionamentos_, QStringLiteral("Relacionamento das Receitas de Dedução"), Janela::ReceitasDeducao);
    mnuRelacionamentos_->addSeparator();
    itemMenu(mnuRelacionamentos_, QStringLiteral("Relacionamento Receita Extra"), Janela::ReceitaExtra);
    itemMenu(mnuRelacionamentos_, QStringLiteral("Relacionamento Despesa Extra"), Janela::DespesaExtra);
    mnuRelacionamentos_->addSeparator();
    itemMenu(mnuRelacionamentos_, QStringLiteral("Relacionamento Objetivo do Milênio / Programas do PPA"), Janela::ProgramasPPA);

    mnuUtilitarios_ = new QMenu(this);
    mnuUtilitarios_->setObjectName(QStringLiteral("mnuUtilitarios"));
    itemMenu(mnuUtilitarios_, QStringLiteral("Acertar Informações Gerais para Exportação"), Janela::Acerto);
    mnuUtilitarios_->addSeparator();
    itemMenu(mnuUtilitarios_, QStringLiteral("Configuração das Contas Correntes"), Janela::ContasCorrentes);
    mnuUtilitarios_->addSeparator();
    // This item starts an external program rather than a registered window, so it bypasses
    // itemMenu and its enabling depends on navigation alone.
    mnuAcertaCadastros_ = mnuUtilitarios_->addAction(QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"));
    connect(mnuAcertaCadastros_, &QAction::triggered, this, &TFrmPrincipalPB2016::mnuAcertaCadastrosClick);
    mnuUtilitarios_->addSeparator();
    itemMenu(mnuUtilitarios_, QStringLiteral("Caminho do Editor de Texto (Bloco de Notas)"), Janela::CaminhoNotas);
}

void TFrmPrincipalPB2016::criaBarraStatus()
{
    QStatusBar* barra = statusBar();
    barra->setSizeGripEnabled(false);
    // Widths for panels 1 to 4: the first three are fixed, and the fourth is a minimum.
    // paineis_[1] gets the client name in FormShow, paineis_[2] the build info and paineis_[3] the
    // user in FormCreate.
    const int larguras[] = {108, 360, 110, 40};
    for (int i = 0; i < 4; ++i) {
        auto* painel = new QLabel(barra);
        painel->setObjectName(QStringLiteral("pnlStatus%1").arg(i + 1));
        painel->setAlignment(Qt::AlignCenter);
        painel->setFrameShape(QFrame::StyledPanel);
        painel->setFrameShadow(QFrame::Sunken);
        if (i < 3) {
            painel->setFixedWidth(larguras[i]);
            barra->addWidget(painel);
        } else {
            // The last panel takes what is left, as a status bar's last panel does.
            painel->setMinimumWidth(larguras[i]);
            barra->addWidget(painel, 1);
        }
        paineis_.append(painel);
    }
}

// The caption defaults to the supplier's title. When the supplier names a previous executable and
// that file exists in the program folder, the caption becomes "application name - Atualizado dia
// dd/MM/yyyy HH:mm:ss   Versão : build info".
void TFrmPrincipalPB2016::FormCreate()
{
    const DadosFornecedor fornecedor = DadosFornecedor::atual(dm_.voraIni(), dm_.separator());
    QString titulo = fornecedor.titulo;
    if (!fornecedor.executavelAnterior.isEmpty()
        && QFileInfo::exists(programFolder() + fornecedor.executavelAnterior)) {
        // The time shown is the modification time of the running executable, not of the previous
        // file.
        const QDateTime data = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
        titulo = QApplication::applicationName() + QStringLiteral(" - Atualizado dia ")
            + data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("   Versão : ") + Tdm::GetBuildInfo();
    }
    setWindowTitle(titulo);

    paineis_[2]->setText(QStringLiteral("Versão : ") + Tdm::GetBuildInfo());
    paineis_[3]->setText(QStringLiteral("Usuário: ") + usuarioAtual());

    // Dates typed and shown by the windows are dd/mm/yyyy.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

// A show event fires each time the window becomes visible again, for example after being
// minimised; the flag limits FormShow to the first one.
void TFrmPrincipalPB2016::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!formShowFeito_) {
        // The flag is set before the call, so a show event raised while FormShow is running does
        // not run it a second time.
        formShowFeito_ = true;
        FormShow();
    }
}

void TFrmPrincipalPB2016::FormShow()
{
    // The client record is refreshed before CLNT1 is read from it for the second status panel, and
    // the code migration then runs on the same connection.
    dm_.refreshCliente();
    paineis_[1]->setText(dm_.cliente(QStringLiteral("CLNT1")).asTrimmed());
    MigraCodigosTce(dm_.Conexao());
}

void TFrmPrincipalPB2016::keyPressEvent(QKeyEvent* event)
{
    // While a child is visible, Esc only ever acts on the child and returns, so Esc never closes
    // the main window over an open child.
    if (event->key() == Qt::Key_Escape) {
        // Like "Sair", Esc leaves the child first; a child busy with an export (its
        // property "emExecucao") is not closed by a stray key.
        if (QMdiSubWindow* sub = janelaFilha()) {
            // A child without a widget, or whose widget has no such property (an invalid value
            // reads as false), is closed.
            if (!sub->widget() || !sub->widget()->property("emExecucao").toBool())
                sub->close();
            return;
        }
        close();
        return;
    }
    // Every other key goes to the base class.
    QMainWindow::keyPressEvent(event);
}

void TFrmPrincipalPB2016::closeEvent(QCloseEvent* event)
{
    // The child saves its settings when it closes; it is closed before the program ends.
    mdiArea_->closeAllSubWindows();
    // A child that refused its close event is still visible, so the main window's close is ignored
    // and the program keeps running.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        if (sub->isVisible()) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

void TFrmPrincipalPB2016::setNavegacaoHabilitada(bool habilitada)
{
    navegacaoHabilitada_ = habilitada;
    atualizaHabilitacao();
}

// Export and reports also need their kind to be registered. Relacionamentos and Utilitários only
// open menus whose items are checked one by one, so they follow navigation alone.
void TFrmPrincipalPB2016::atualizaHabilitacao()
{
    const bool nav = navegacaoHabilitada_;
    btnGerarArquivos_->setEnabled(nav && registro_.registrada(Janela::Exportacao));
    btnRelatorios_->setEnabled(nav && registro_.registrada(Janela::Relatorios));
    btnRelacionamentos_->setEnabled(nav);
    btnUtilitarios_->setEnabled(nav);
    mnuAcertaCadastros_->setEnabled(nav);
    for (auto it = acoes_.cbegin(); it != acoes_.cend(); ++it)
        it.value()->setEnabled(nav && registro_.registrada(it.key()));
}

QMdiSubWindow* TFrmPrincipalPB2016::janelaFilha() const
{
    // activeSubWindow() is empty while the program is not the active application, so
    // the current one is asked, then any visible one (there is at most one).
    QMdiSubWindow* sub = mdiArea_->currentSubWindow();
    // The current subwindow can be null or hidden, so it is only returned when it is visible.
    if (sub && sub->isVisible())
        return sub;
    for (QMdiSubWindow* s : mdiArea_->subWindowList()) {
        if (s->isVisible())
            return s;
    }
    return nullptr;
}

// Returns true when there is nothing to close; otherwise it returns close()'s result, which is
// false when the child ignored its close event.
bool TFrmPrincipalPB2016::fechaJanelaFilha()
{
    QMdiSubWindow* sub = janelaFilha();
    return !sub || sub->close();
}

void TFrmPrincipalPB2016::abreJanelaFilha(Janela janela)
{
    // An unregistered kind is ignored without a message. A child that refuses to close keeps the
    // new one from opening, so at most one child exists.
    if (!registro_.registrada(janela) || !fechaJanelaFilha())
        return;
    // Painting is off while the child is created, added and maximised, so the intermediate states
    // are not drawn.
    setUpdatesEnabled(false);
    try {
        QWidget* filha = registro_.cria(janela, mdiArea_);
        QMdiSubWindow* sub = mdiArea_->addSubWindow(filha);
        // The closed child is destroyed, so janelaFilha no longer finds it afterwards.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->showMaximized();
    } catch (...) {
        setUpdatesEnabled(true);
        throw;
    }
    setUpdatesEnabled(true);
}

void TFrmPrincipalPB2016::btnGerarArquivosClick()
{
    abreJanelaFilha(Janela::Exportacao);
}

void TFrmPrincipalPB2016::btnRelatoriosClick()
{
    abreJanelaFilha(Janela::Relatorios);
    lblResolucao_->show();
    // Lets the banner repaint with the label before the click handler returns.
    QCoreApplication::processEvents();
}

void TFrmPrincipalPB2016::btnSairClick()
{
    // A first press leaves the child window, the next one ends the program.
    if (QMdiSubWindow* sub = janelaFilha()) {
        sub->close();
        return;
    }
    close();
}

void TFrmPrincipalPB2016::btnHelpClick()
{
    AbreAjuda(QStringLiteral("::/IDH_Topic190.htm"));
}

void TFrmPrincipalPB2016::btnRelacionamentosClick()
{
    // The menu pops up at the button's bottom-left corner, mapped to screen coordinates.
    mnuRelacionamentos_->popup(btnRelacionamentos_->mapToGlobal(QPoint(0, btnRelacionamentos_->height())));
}

void TFrmPrincipalPB2016::btnUtilitariosClick()
{
    mnuUtilitarios_->popup(btnUtilitarios_->mapToGlobal(QPoint(0, btnUtilitarios_->height())));
}

void TFrmPrincipalPB2016::abreDialogo(Janela janela)
{
    // The unique_ptr owns the created widget and frees it on every return. A widget that is not a
    // QDialog is deleted without being shown.
    std::unique_ptr<QWidget> criada(registro_.cria(janela, this));
    auto* dialogo = qobject_cast<QDialog*>(criada.get());
    if (!dialogo)
        return;
    // Only ReceitasDeducao runs with a plain exec and no dimmed layer; the others go through
    // MostraModal, which returns without showing the dialog when all five layers are in use.
    if (janela == Janela::ReceitasDeducao)
        dialogo->exec();
    else
        MostraModal(dialogo);
}

void TFrmPrincipalPB2016::mnuAcertaCadastrosClick()
{
    const QString ferramenta = programFolder() + kFerramentaReparo;
    // When the tool is missing, the user is told where to download it and nothing is run.
    if (!QFileInfo::exists(ferramenta)) {
        const DadosFornecedor fornecedor = DadosFornecedor::atual(dm_.voraIni(), dm_.separator());
        MostraMensagem({kAtencao,
                        QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\r\"")
                            + kFerramentaReparo + QStringLiteral("\"\r\rFaça o download do arquivo em: ")
                            + fornecedor.paginaDownloadOuSite(),
                        UserMessage::Icon::Information},
                       this);
        return;
    }
    bool iniciou = false;
    try {
        // The path is wrapped in quotes so that a program folder containing spaces stays one
        // argument; an exception while starting counts as a failed start.
        iniciou = ExecutaPrograma(QLatin1Char('"') + ferramenta + QLatin1Char('"'));
    } catch (const std::exception&) {
        iniciou = false;
    }
    if (!iniciou) {
        // Fifteen spaces pad the second line of the message on both sides.
        const QString margem(15, QLatin1Char(' '));
        MostraMensagem({kAtencao,
                        QStringLiteral("Houve Algum Problema Com o \"Acerta Cadastros Duplicados\" !\r\r") + margem
                            + QStringLiteral("Favor Verificar !!!") + margem,
                        UserMessage::Icon::Information},
                       this);
    }
}
