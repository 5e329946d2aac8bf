// The export window's controls: built once, with the names the tests and the saved
// grid layout know them by.

#include "TfrmGeraArquivoTXT.h"

#include "BotaoJanela.h"
#include "PainelSelecaoArquivos.h"

#include "ErrorLogGrid.h"
#include "StatusIcons.h"
#include "StatusListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// In month order; mesEscolhido relies on item i being month i + 1.
const char* const kMeses[] = {"01 - Janeiro", "02 - Fevereiro", "03 - Março",    "04 - Abril",
                              "05 - Maio",    "06 - Junho",     "07 - Julho",    "08 - Agosto",
                              "09 - Setembro", "10 - Outubro",  "11 - Novembro", "12 - Dezembro"};

// A small tool button with an object name, text and tooltip, used for the help, entity search and
// folder buttons.
QToolButton* speedButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    // Like a speed button it never takes the focus, so pressing it does not first
    // run the exit handler of the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Wraps one widget in a titled group box with tight margins.
QGroupBox* group(QWidget* parent, const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(content);
    return box;
}

} // namespace

void TfrmGeraArquivoTXT::criaControles()
{
    // Title bar.
    auto* barra = new QFrame(this);
    // Each control gets the object name it is found by.
    barra->setObjectName(QStringLiteral("pnlTitulo"));
    // Without auto-fill the dark Window colour of the palette would not be painted behind the
    // labels.
    barra->setAutoFillBackground(true);
    QPalette escuro = barra->palette();
    escuro.setColor(QPalette::Window, QColor(40, 60, 90));
    escuro.setColor(QPalette::WindowText, Qt::white);
    barra->setPalette(escuro);
    // FormShow appends the exercise to this text.
    pTitulo_ = new QLabel(QStringLiteral("S A G R E S  -  "), barra);
    pTitulo_->setObjectName(QStringLiteral("pTitulo"));
    QFont titulo = pTitulo_->font();
    titulo.setPointSizeF(titulo.pointSizeF() * 1.4);
    titulo.setBold(true);
    pTitulo_->setFont(titulo);
    rzLabel1_ = new QLabel(QStringLiteral("Sagres 2016 - [15.05]"), barra);
    rzLabel1_->setObjectName(QStringLiteral("RzLabel1"));
    spHelp_ = speedButton(barra, QStringLiteral("spHelp"), QStringLiteral("?"), QStringLiteral("Abrir Arquivo de Ajuda"));
    spHelp_->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    connect(spHelp_, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::spHelpClick);
    auto* barraLayout = new QHBoxLayout(barra);
    barraLayout->setContentsMargins(10, 6, 6, 6);
    barraLayout->addWidget(pTitulo_);
    barraLayout->addStretch();
    barraLayout->addWidget(rzLabel1_);
    barraLayout->addSpacing(10);
    barraLayout->addWidget(spHelp_);

    // Month, entity and unit.
    cboMesSAGRES_ = new QComboBox(this);
    cboMesSAGRES_->setObjectName(QStringLiteral("cboMesSAGRES"));
    for (const char* mes : kMeses)
        cboMesSAGRES_->addItem(QString::fromUtf8(mes));
    cboMesSAGRES_->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    // Set before the signal is connected below, so building the combo never runs
    // cboMesSAGRESChange.
    cboMesSAGRES_->setCurrentIndex(-1);
    cboMesSAGRES_->setMinimumWidth(170);
    // From here on every index change, including FormShow's reset to -1, reaches
    // cboMesSAGRESChange.
    connect(cboMesSAGRES_, &QComboBox::currentIndexChanged, this, [this] { cboMesSAGRESChange(); });

    auto* entidade = new QWidget(this);
    edEmpresa_ = new QLineEdit(entidade);
    edEmpresa_->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa_->setMaximumWidth(70);
    // The window's eventFilter turns this field's focus loss into edEmpresaExit.
    edEmpresa_->installEventFilter(this);
    btnEntidade_ = speedButton(entidade, QStringLiteral("btnEntidade"), QStringLiteral("..."),
                               QStringLiteral("Pesquisar Entidade Contábil"));
    connect(btnEntidade_, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnEntidadeClick);
    lblNome_ = new QLabel(entidade);
    lblNome_->setObjectName(QStringLiteral("lblNome"));
    lblNome_->setMinimumWidth(260);
    auto* entidadeLayout = new QHBoxLayout(entidade);
    entidadeLayout->setContentsMargins(0, 0, 0, 0);
    entidadeLayout->addWidget(edEmpresa_);
    entidadeLayout->addWidget(btnEntidade_);
    // The name label takes the spare width.
    entidadeLayout->addWidget(lblNome_, 1);

    edUnidade_ = new QLineEdit(this);
    edUnidade_->setObjectName(QStringLiteral("edUnidade"));
    edUnidade_->setMaximumWidth(110);

    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(group(this, QStringLiteral(" Selecione a Referência "), cboMesSAGRES_));
    linha1->addWidget(group(this, QStringLiteral(" Entidade Contábil: "), entidade), 1);
    linha1->addWidget(group(this, QStringLiteral(" Unidade Gestora: "), edUnidade_));

    // Output folder, consolidated data, file selection.
    auto* pasta = new QWidget(this);
    edCaminho_ = new QLineEdit(pasta);
    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir_ = speedButton(pasta, QStringLiteral("btnAbrir"), QStringLiteral("..."),
                            QStringLiteral("Selecionar a pasta dos arquivos"));
    connect(btnAbrir_, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnAbrirClick);
    auto* pastaLayout = new QHBoxLayout(pasta);
    pastaLayout->setContentsMargins(0, 0, 0, 0);
    pastaLayout->addWidget(edCaminho_, 1);
    pastaLayout->addWidget(btnAbrir_);

    chConsolidado_ = new QCheckBox(QStringLiteral("Exportar Dados Consolidados"), this);
    chConsolidado_->setObjectName(QStringLiteral("chConsolidado"));
    btnselecionaarq_ = botaoJanela(this, QStringLiteral("btnselecionaarq"), QStringLiteral("Selecionar Arquivos"));
    connect(btnselecionaarq_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnselecionaarqClick);

    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(group(this, QStringLiteral(" Salvo Arquivos em: "), pasta), 1);
    linha2->addWidget(chConsolidado_);
    linha2->addWidget(btnselecionaarq_);

    // Status list over the error log.
    statusModel_ = new StatusListModel(this);
    // A QTreeView used as a flat, read-only table: no root decoration, no expanding, whole-row
    // selection, and icons sized to the status pixmaps.
    lstStatus_ = new QTreeView(this);
    lstStatus_->setObjectName(QStringLiteral("lstStatus"));
    lstStatus_->setModel(statusModel_);
    lstStatus_->setRootIsDecorated(false);
    lstStatus_->setItemsExpandable(false);
    lstStatus_->setUniformRowHeights(true);
    lstStatus_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstStatus_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus_->setIconSize(QSize(StatusIcons::kSize, StatusIcons::kSize));
    // Each of the model's ColumnCount columns takes its design width.
    for (int column = 0; column < StatusListModel::ColumnCount; ++column)
        lstStatus_->setColumnWidth(column, StatusListModel::columnWidth(column));
    connect(lstStatus_, &QTreeView::doubleClicked, this, &TfrmGeraArquivoTXT::lstStatusDblClick);

    pnlLog_ = new QWidget(this);
    pnlLog_->setObjectName(QStringLiteral("pnlLog"));
    lblLog_ = new QLabel(QStringLiteral("Loq de Erros - Arquivos Exportados"), pnlLog_);
    lblLog_->setObjectName(QStringLiteral("lblLog"));
    QFont negrito = lblLog_->font();
    negrito.setBold(true);
    lblLog_->setFont(negrito);
    // logModel_ is the grid's own model, so the grid and the window share one set of rows.
    dbGridLog_ = new ErrorLogGrid(pnlLog_);
    logModel_ = dbGridLog_->logModel();
    auto* logLayout = new QVBoxLayout(pnlLog_);
    logLayout->setContentsMargins(0, 0, 0, 0);
    logLayout->addWidget(lblLog_);
    logLayout->addWidget(dbGridLog_, 1);

    // Status list above, log below. Neither pane can be collapsed to nothing, and extra height
    // goes to the status list.
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("RzSplitter1"));
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(lstStatus_);
    splitter_->addWidget(pnlLog_);
    splitter_->setStretchFactor(0, 1);

    // Progress and buttons.
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    gParte_ = new QProgressBar(this);
    gParte_->setObjectName(QStringLiteral("GParte"));
    gTodos_ = new QProgressBar(this);
    gTodos_->setObjectName(QStringLiteral("GTodos"));
    // A range of 0-1 rather than 0-0 keeps the bars from showing as busy indicators before the
    // first run.
    for (QProgressBar* bar : {gParte_, gTodos_}) {
        bar->setRange(0, 1);
        bar->setValue(0);
    }

    bitParar_ = botaoJanela(this, QStringLiteral("BitParar"), QStringLiteral("Cancelar"));
    btnGeraArq_ = botaoJanela(this, QStringLiteral("btnGeraArq"), QStringLiteral("Gerar Arquivos"));
    btnVisualizar_ = botaoJanela(this, QStringLiteral("btnVisualizar"), QStringLiteral("Imprimir Erros"));
    // Hidden until runEnded finds something to print.
    btnVisualizar_->hide();
    connect(bitParar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::BitPararClick);
    connect(btnGeraArq_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnGeraArqClick);
    connect(btnVisualizar_, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnVisualizarClick);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lblStatus_, 1);
    botoes->addWidget(btnVisualizar_);
    botoes->addWidget(bitParar_);
    botoes->addWidget(btnGeraArq_);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 6, 8, 8);
    corpo->addLayout(linha1);
    corpo->addLayout(linha2);
    corpo->addWidget(splitter_, 1);
    corpo->addWidget(criaLegenda());
    auto* progresso = new QGridLayout;
    progresso->setColumnStretch(1, 1);
    int linha = 0;
    // "Registros" heads the first row and "Arquivos" the second; each label is the buddy of its
    // bar.
    for (auto [texto, bar] : {std::pair{QStringLiteral("Registros"), gParte_}, std::pair{QStringLiteral("Arquivos"), gTodos_}}) {
        auto* rotulo = new QLabel(texto, this);
        rotulo->setBuddy(bar);
        progresso->addWidget(rotulo, linha, 0);
        progresso->addWidget(bar, linha++, 1);
    }
    corpo->addLayout(progresso);
    corpo->addLayout(botoes);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addLayout(corpo, 1);

    // Built after the layout and kept out of it, as a child that resizeEvent positions. Only its
    // mark-all button is connected here, to BtnMarcaTodosClick, which also applies the January
    // rule.
    painel_ = new PainelSelecaoArquivos(this);
    connect(painel_->btnMarcaTodos(), &QPushButton::clicked, this, &TfrmGeraArquivoTXT::BtnMarcaTodosClick);
    // The log starts hidden; mostraLog needs pnlLog_ and lblLog_, which exist by now.
    mostraLog(false);
}

QWidget* TfrmGeraArquivoTXT::criaLegenda()
{
    auto* legenda = new QWidget(this);
    legenda->setObjectName(QStringLiteral("pnlLegenda"));
    auto* layout = new QHBoxLayout(legenda);
    layout->setContentsMargins(0, 2, 0, 2);
    // The legend shows the states in this order, each as an icon followed by its caption.
    const FileState ordem[] = {FileState::NaoGerado, FileState::NenhumaInformacao, FileState::SendoPreenchido,
                               FileState::DadosIncorretos, FileState::GeradoComSucesso};
    for (FileState state : ordem) {
        auto* icone = new QLabel(legenda);
        icone->setPixmap(StatusIcons::pixmap(state));
        auto* texto = new QLabel(StatusIcons::legenda(state), legenda);
        layout->addWidget(icone);
        layout->addWidget(texto);
        layout->addSpacing(14);
    }
    layout->addStretch();
    return legenda;
}
