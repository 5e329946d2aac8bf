/*
 * Builds the window that relates each ficha of an entity to a SAGRES code and an export flag, with
 * grid columns chosen by mode. RelacaoFichas holds the data and rules, and this class wires the
 * grid, buttons and F2 pick-list to it. FormShow() fills the entity box and opens the data,
 * "Filtrar" loads the chosen entity, and executa() runs each load, rebuilds the grid and shows any
 * notice the result carries. F2 opens a TFListaOrc or TFLista from the row's Escolha and writes
 * the chosen CODIGO back, and "&Salvar" saves through salvaNaGrade().
 */
#include "TFM9.h"

#include "TFLista.h"
#include "TFListaOrc.h"
#include "core/config/Diretorios.h"
#include "relations/CoresRelacao.h"
#include "session/Tdm.h"
#include "widgets/AbreAjuda.h"
#include "widgets/DataSetModel.h"
#include "widgets/GradeDados.h"
#include "widgets/MostraMensagem.h"
#include "widgets/TfrmAppException.h"
#include "widgets/TFrmFundo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Field of the SAGRES code column. It is used to paint invalid codes and to put the cursor on that
// column after a load.
const QString kCodTce = QStringLiteral("COD_TCE");

// Column set for each mode. The deduction set has no EXP_TCE flag column, which matches its
// disabled mark buttons and missing context menu.
QList<DataSetModel::Coluna> colunasDo(RelacaoFichas::Modo modo)
{
    using Modo = RelacaoFichas::Modo;
    const DataSetModel::Coluna tce{QStringLiteral("TCE"), QStringLiteral("EXP_TCE"), true, true};
    const DataSetModel::Coluna plano{QStringLiteral("PLANO TCE [F2]"), kCodTce, true, false, true};
    const DataSetModel::Coluna ficha{QStringLiteral("FICHA"), QStringLiteral("FICHA")};
    const DataSetModel::Coluna balcoEmp{QStringLiteral("BALCOEMP"), QStringLiteral("BALCOEMP")};
    const DataSetModel::Coluna nomeReceita{QStringLiteral("NOME RECEITA"), QStringLiteral("NOMRE")};
    const DataSetModel::Coluna codReceita{QStringLiteral("COD RECEITA"), QStringLiteral("CODRE")};
    switch (modo) {
    case Modo::ReceitaOrcamentaria: return {tce, plano, codReceita, ficha, nomeReceita};
    case Modo::ReceitaExtra: return {tce, plano, balcoEmp, ficha, nomeReceita, codReceita};
    case Modo::DespesaExtra:
        return {tce, plano, balcoEmp, ficha, {QStringLiteral("NOME"), QStringLiteral("NOME")},
                {QStringLiteral("COD DESPESA"), QStringLiteral("CODLO")}};
    case Modo::Deducao:
        return {plano, {QStringLiteral("REFERÊNCIA"), QStringLiteral("CODRE")}, ficha, nomeReceita};
    }
    return {};
}

// A plain label styled by a stylesheet, used for the status band and the warning line.
QLabel* faixa(const QString& texto, const QString& estilo, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    l->setStyleSheet(estilo);
    return l;
}

} // namespace

TFM9::TFM9(Tdm& dm, Modo modo, QWidget* parent)
    : JanelaRelacao(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dm_(dm),
      relacao_(dm.Conexao(), modo, pastaReferencia(dm)),
      modelo_(new DataSetModel(this)),
      grade_(new GradeDados(this)),
      paginas_(new QTabWidget(this)),
      cboEntidade_(new QComboBox(this)),
      pnlTitulo_(faixaTitulo(RelacaoFichas::tituloFaixa(modo), this)),
      pnlStatus_(faixa(QString(), QStringLiteral("background:#fff3c4;padding:3px;"), this)),
      lblAviso_(faixa(QString(), QStringLiteral("color:#b00000;font-weight:bold;"), this)),
      btnMarcar_(new QPushButton(QStringLiteral("Marcar Todos"), this)),
      btnDesmarcar_(new QPushButton(QStringLiteral("Desmarcar Todos"), this))
{
    setObjectName(QStringLiteral("FM9"));
    setWindowTitle(QStringLiteral("Relacionamento das Tabelas"));
    resize(1100, 640);
    pnlStatus_->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus_->setMinimumHeight(pnlStatus_->sizeHint().height() + 4);
    lblAviso_->setObjectName(QStringLiteral("lblAviso"));

    auto* pagina = new QWidget(paginas_);
    cboEntidade_->setObjectName(QStringLiteral("cboEntidade"));
    cboEntidade_->setMinimumWidth(320);
    auto* btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), pagina);
    btnFiltrar->setObjectName(QStringLiteral("BitAplicar"));
    connect(btnFiltrar, &QPushButton::clicked, this, &TFM9::BitAplicarClick);
    btnMarcar_->setObjectName(QStringLiteral("btnMarcar"));
    btnDesmarcar_->setObjectName(QStringLiteral("btnDesmarcar"));
    // These buttons only mark or unmark; the context-menu entries below also save.
    connect(btnMarcar_, &QPushButton::clicked, this, [this] { marcaTodos(true, false); });
    connect(btnDesmarcar_, &QPushButton::clicked, this, [this] { marcaTodos(false, false); });
    // The deduction entries have no export flag to set.
    btnMarcar_->setEnabled(modo != Modo::Deducao);
    btnDesmarcar_->setEnabled(modo != Modo::Deducao);

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral(" Selecione a Entidade "), pagina));
    filtro->addWidget(cboEntidade_);
    filtro->addWidget(btnFiltrar);
    filtro->addStretch();
    filtro->addWidget(btnMarcar_);
    filtro->addWidget(btnDesmarcar_);
    if (modo == Modo::ReceitaOrcamentaria) {
        auto* btnClassificar = new QPushButton(QStringLiteral("Classificação Automática"), pagina);
        btnClassificar->setObjectName(QStringLiteral("BitClassificar"));
        connect(btnClassificar, &QPushButton::clicked, this, &TFM9::BitClassificarClick);
        filtro->addWidget(btnClassificar);
    }
    // Only buttons already parented to the page are found here: Filtrar and, in budget revenue
    // mode, Classificação Automática. The mark buttons are children of the window, so they are
    // switched off on their own below.
    for (QPushButton* b : pagina->findChildren<QPushButton*>())
        b->setAutoDefault(false);
    btnMarcar_->setAutoDefault(false);
    btnDesmarcar_->setAutoDefault(false);

    grade_->setObjectName(QStringLiteral("wwDBGrid"));
    grade_->setModel(modelo_);
    // Only cells of the COD_TCE column whose code relacao_.codigoValido() rejects get the invalid
    // paint; every other column passes false.
    grade_->setCor([this](const QModelIndex& index, bool selecionada) {
        const bool codigo = modelo_->colunas().at(index.column()).campo == kCodTce;
        return CoresRelacao::celulaFicha(index.row(), codigo && !relacao_.codigoValido(index.row()), selecionada);
    });
    connect(grade_, &GradeDados::teclaF2, this, &TFM9::teclaF2);
    // The status band follows both row changes and edits to a row, and each update repaints the
    // grid because validity colors may have changed.
    connect(grade_, &GradeDados::linhaMudou, this, &TFM9::atualizaStatus);
    connect(modelo_, &DataSetModel::linhaAlterada, this, &TFM9::atualizaStatus);
    if (modo != Modo::Deducao) {
        grade_->setContextMenuPolicy(Qt::CustomContextMenu);
        // Each menu entry marks or unmarks every row and then saves at once through btnOKClick().
        connect(grade_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
            QMenu menu(this);
            menu.addAction(QStringLiteral("Marcar Todos os Itens"), this, [this] { marcaTodos(true, true); });
            menu.addAction(QStringLiteral("Desmarcar Todos os Itens"), this, [this] { marcaTodos(false, true); });
            menu.exec(grade_->viewport()->mapToGlobal(pos));
        });
    }

    auto* paginaLayout = new QVBoxLayout(pagina);
    paginaLayout->addLayout(filtro);
    paginaLayout->addWidget(grade_, 1);
    paginaLayout->addWidget(pnlStatus_);
    paginaLayout->addWidget(lblAviso_);
    paginas_->addTab(pagina, RelacaoFichas::tituloAba(modo));

    auto* btnOK = botao(QStringLiteral("&Salvar"), QStringLiteral("btnOK"), this);
    auto* btnVoltar = botao(QStringLiteral("&Voltar"), QStringLiteral("btncancelar"), this);
    auto* btnAjuda = botaoAjuda(this);
    connect(btnOK, &QPushButton::clicked, this, &TFM9::btnOKClick);
    connect(btnVoltar, &QPushButton::clicked, this, &TFM9::btncancelarClick);
    connect(btnAjuda, &QToolButton::clicked, this, &TFM9::spHelpClick);
    QHBoxLayout* barra = rodape(QStringLiteral("F2 - para Relacionar com o TCE "), btnAjuda, {btnOK, btnVoltar}, this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlTitulo_);
    layout->addWidget(paginas_, 1);
    layout->addLayout(barra);
}

void TFM9::FormShow()
{
    setWindowTitle(RelacaoFichas::tituloJanela(relacao_.modo()));
    // A failing entity query is reported and keeps whatever items were already added; the data is
    // opened anyway.
    cboEntidade_->clear();
    try {
        for (const RelacaoFichas::Entidade& e : RelacaoFichas::entidades(dm_.CdsEntidade()))
            cboEntidade_->addItem(e.texto, e.numero);
    } catch (...) {
        reportaExcecao(std::current_exception());
    }
    // With an empty combo the index stays -1, which BitAplicarClick() refuses.
    cboEntidade_->setCurrentIndex(0);
    executa([this] { return relacao_.abre(); });
    grade_->setFocus();
}

bool TFM9::executa(const std::function<RelacaoFichas::Resultado()>& acao)
{
    // When acao throws, r keeps its default value and the grid is still rebuilt from whatever
    // fichas relacao_ holds.
    RelacaoFichas::Resultado r;
    bool ok = true;
    try {
        r = acao();
    } catch (...) {
        ok = false;
        reportaExcecao(std::current_exception());
    }
    mostraFichas();
    // A result that corrected fichas leaves its notice in the warning line, and a result that
    // saved shows the saved message.
    if (r.corrigidas)
        lblAviso_->setText(RelacaoFichas::mensagemCorrigidas());
    if (r.salvou)
        salvou();
    return ok;
}

void TFM9::mostraFichas()
{
    modelo_->setDataSet(&relacao_.fichas(), colunasDo(relacao_.modo()));
    QHeaderView* h = grade_->horizontalHeader();
    // Name columns stretch. The others get fixed widths: EXP_TCE 40, FICHA 70 and every other
    // column 130.
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        const QString campo = modelo_->colunas().at(c).campo;
        if (campo == u"NOMRE" || campo == u"NOME")
            h->setSectionResizeMode(c, QHeaderView::Stretch);
        else
            grade_->setColumnWidth(c, campo == u"EXP_TCE" ? 40 : campo == u"FICHA" ? 70 : 130);
    }
    // The cursor starts on the first row's code column, so F2 or typing acts on the code right
    // away.
    if (modelo_->rowCount() > 0)
        grade_->setCurrentIndex(modelo_->index(0, modelo_->coluna(kCodTce)));
    atualizaStatus(grade_->linhaAtual());
}

void TFM9::atualizaStatus(int row)
{
    pnlStatus_->setText(relacao_.faixaStatus(row));
    // Repaints so the code-validity colors match the data after an edit or a move.
    grade_->viewport()->update();
}

void TFM9::salvou()
{
    MostraMensagem({QStringLiteral("Atenção"), RelacaoFichas::mensagemSalvo(), UserMessage::Icon::Information});
}

void TFM9::BitAplicarClick()
{
    // The item data is the entity number that FormShow() stored with each entry.
    const QVariant empresa = cboEntidade_->currentData();
    if (cboEntidade_->currentIndex() < 0 || !empresa.isValid()) {
        MostraMensagem({QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma Entidade ..."),
                        UserMessage::Icon::Information},
                       this);
        return;
    }
    if (relacao_.modo() == Modo::Deducao)
        setWindowTitle(QStringLiteral("Relacionamento das Receitas de Deduções"));
    // The entity number is passed on as a 64-bit integer.
    executa([this, empresa] { return relacao_.filtra(empresa.toLongLong()); });
}

void TFM9::btnOKClick()
{
    // The saved message appears only when salvaNaGrade() returns true.
    if (salvaNaGrade(grade_, [this] { relacao_.salva(); }))
        salvou();
}

void TFM9::BitClassificarClick()
{
    relacao_.classifica();
    modelo_->recarrega();
    // After classifying, the grid is reloaded and put back on row 0 before the message is shown.
    grade_->vaiPara(0);
    atualizaStatus(grade_->linhaAtual());
    MostraMensagem({QStringLiteral("Atenção"), RelacaoFichas::mensagemClassificacao(), UserMessage::Icon::Information},
                   this);
}

void TFM9::marcaTodos(bool marcar, bool salvar)
{
    // An empty grid has nothing to mark.
    if (modelo_->rowCount() == 0)
        return;
    const int row = grade_->linhaAtual();
    relacao_.marcaTodos(marcar);
    modelo_->recarrega();
    // The current row is kept across the reload; a row of -1 becomes row 0.
    grade_->vaiPara(std::max(row, 0));
    if (salvar)
        btnOKClick();
}

TFListaBase* TFM9::criaLista(const RelacaoFichas::Escolha& escolha)
{
    const QString pasta = pastaReferencia(dm_);
    // A budget-revenue choice gets the read-only revenue list with its synthetic-row check; any
    // other choice gets a TFLista of the Escolha's list kind.
    TFListaBase* lista = escolha.listaOrcamentaria ? static_cast<TFListaBase*>(new TFListaOrc(pasta, this))
                                                   : new TFLista(pasta, escolha.lista, this);
    lista->setTitulo(escolha.titulo);
    lista->setStatus(escolha.status);
    // The Escolha sets the initial code filter and whether the user may change it.
    lista->setCodigo(escolha.codigo, escolha.codigoHabilitado);
    return lista;
}

void TFM9::teclaF2()
{
    const int row = grade_->linhaAtual();
    if (row < 0)
        return;
    // Commits a pending cell edit first so escolha() sees the row's current values.
    grade_->posta();
    // The list is parented to this window but owned by the unique_ptr, which deletes it on every
    // return path.
    std::unique_ptr<TFListaBase> lista(criaLista(relacao_.escolha(row)));
    if (MostraModal(lista.get()) != QDialog::Accepted)
        return;
    tenta([this] { relacao_.carregaReferencia(); });
    // An empty list has no CODIGO, so the row is left unchanged.
    if (lista->vazia())
        return;
    // defineCodigo() returns the row to show next, and the grid and status band follow that row
    // rather than the original one.
    const int nova = relacao_.defineCodigo(row, lista->CODIGO());
    modelo_->recarrega();
    grade_->vaiPara(nova);
    atualizaStatus(nova);
}

void TFM9::spHelpClick()
{
    // A mode without a help topic opens nothing.
    const QString topico = RelacaoFichas::topicoAjuda(relacao_.modo());
    if (!topico.isEmpty())
        AbreAjuda(topico);
}
