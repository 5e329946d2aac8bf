/*
 * Builds the shared pick-list dialog and drives its load cycle. Each show, each Enter in a filter
 * box and each click on "Pesquisa" calls the subclass's carrega(). mostraLista() then binds lista_
 * to the grid with the columns from colunas() and moves to linhaAposCarga(). An exception from
 * carrega() is reported, and the grid is still rebuilt from whatever lista_ then holds. Choosing a
 * row closes the dialog through accept(), and the caller reads CODIGO() from the grid's current
 * row.
 */
#include "TFListaBase.h"

#include "JanelaRelacao.h"
#include "relations/ListaReferencia.h"
#include "widgets/DataSetModel.h"
#include "widgets/GradeDados.h"
#include "widgets/MostraMensagem.h"
#include "widgets/TfrmAppException.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The flags keep the title bar but drop its close box, so the dialog ends only through OK, Voltar
// or Esc.
TFListaBase::TFListaBase(QString pastaReferencia, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      pastaReferencia_(std::move(pastaReferencia)),
      modelo_(new DataSetModel(this)),
      grade_(new GradeDados(this)),
      pnlTitulo_(JanelaRelacao::faixaTitulo(QString(), this)),
      pnlStatus_(new QLabel(this)),
      edCodigo_(new QLineEdit(this)),
      edDescricao_(new QLineEdit(this)),
      btnOK_(new QPushButton(QStringLiteral("&OK"), this)),
      btnVoltar_(new QPushButton(QStringLiteral("&Voltar"), this))
{
    setWindowTitle(QStringLiteral("LISTA"));
    resize(680, 520);

    pnlStatus_->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus_->setFrameShape(QFrame::StyledPanel);

    edCodigo_->setObjectName(QStringLiteral("edCodigo"));
    edDescricao_->setObjectName(QStringLiteral("edDescricao"));
    edDescricao_->installEventFilter(this);
    // Enter in either filter box reloads and refilters the list.
    connect(edCodigo_, &QLineEdit::returnPressed, this, &TFListaBase::btnPesquisaClick);
    connect(edDescricao_, &QLineEdit::returnPressed, this, &TFListaBase::btnPesquisaClick);
    auto* btnPesquisa = new QPushButton(QStringLiteral("Pesquisa"), this);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    connect(btnPesquisa, &QPushButton::clicked, this, &TFListaBase::btnPesquisaClick);

    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double click and Enter in the grid both accept the dialog and leave the chosen row current
    // for CODIGO().
    connect(grade_, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(grade_, &GradeDados::teclaEnter, this, &QDialog::accept);
    connect(grade_, &GradeDados::novaLinha, this, &TFListaBase::adicionaLinha);

    auto* btnAjuda = new QPushButton(QStringLiteral("?"), this);
    btnAjuda->setObjectName(QStringLiteral("btnAjuda"));
    btnAjuda->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    connect(btnAjuda, &QPushButton::clicked, this, &TFListaBase::btnAjudaClick);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    // QDialog makes push buttons auto-default otherwise. Enter in a filter box would then also
    // press one of them, such as OK, instead of only running the search.
    for (QPushButton* b : {btnPesquisa, btnAjuda, btnOK_, btnVoltar_})
        b->setAutoDefault(false);
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Código:"), this));
    filtros->addWidget(edCodigo_);
    filtros->addWidget(new QLabel(QStringLiteral("Descrição:"), this));
    filtros->addWidget(edDescricao_, 1);
    filtros->addWidget(btnPesquisa);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnAjuda);
    botoes->addStretch();
    botoes->addWidget(btnOK_);
    botoes->addWidget(btnVoltar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlTitulo_);
    layout->addLayout(filtros);
    layout->addWidget(grade_, 1);
    layout->addWidget(pnlStatus_);
    layout->addLayout(botoes);
}

QWidget* TFListaBase::focoAposCarga() const
{
    return grade_;
}

void TFListaBase::setTitulo(const QString& titulo)
{
    pnlTitulo_->setText(titulo);
}

void TFListaBase::setStatus(const QString& status)
{
    pnlStatus_->setText(status);
}

void TFListaBase::setCodigo(const QString& codigo, bool habilitado)
{
    edCodigo_->setText(codigo);
    edCodigo_->setEnabled(habilitado);
}

QString TFListaBase::CODIGO() const
{
    // An invalid current row of -1, or a row past the data, gives an empty code instead of an
    // out-of-range read.
    const int row = grade_->linhaAtual();
    if (row < 0 || row >= lista_.rowCount())
        return {};
    return lista_.value(row, QStringLiteral("CODIGO")).toString().trimmed();
}

void TFListaBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list is loaded afresh every time the dialog is shown, using whatever the filter boxes
    // hold.
    btnPesquisaClick();
}

void TFListaBase::btnPesquisaClick()
{
    // ok stays false when carrega() throws, so a failed load never moves the focus.
    bool ok = false;
    try {
        ok = carrega();
    } catch (...) {
        reportaExcecao(std::current_exception());
    }
    // The grid is rebuilt even after a failed load, so a list that carrega() cleared shows as
    // empty.
    mostraLista();
    if (ok) {
        // After the window's own focus handling on show, which would select the text.
        QTimer::singleShot(0, this, [this] {
            QWidget* foco = focoAposCarga();
            foco->setFocus();
            if (auto* caixa = qobject_cast<QLineEdit*>(foco))
                caixa->end(false);
        });
    }
}

QList<DataSetModel::Coluna> TFListaBase::colunas() const
{
    return {{QStringLiteral(" Código"), QStringLiteral("CODIGO"), editavel()},
            {QStringLiteral(" Descrição"), QStringLiteral("DESCRICAO"), editavel()}};
}

void TFListaBase::mostraLista()
{
    modelo_->setDataSet(&lista_, colunas());
    // Every column but the last is 120 pixels wide and the last one stretches. With the two base
    // columns, column 0 is 120 wide and column 1 takes the rest.
    const int ultima = modelo_->columnCount() - 1;
    for (int c = 0; c < ultima; ++c)
        grade_->setColumnWidth(c, 120);
    grade_->horizontalHeader()->setSectionResizeMode(ultima, QHeaderView::Stretch);
    // linhaAposCarga() is asked on every rebuild, so a subclass that wants to position only once
    // must track that itself.
    grade_->vaiPara(linhaAposCarga());
}

bool TFListaBase::adicionaLinha()
{
    // A new row is refused while nothing is loaded (no fields) or once the record count reaches
    // maximoLinhas(). The base limit of 0 refuses every row; a limit of 275 accepts rows up to 275
    // records and refuses the next.
    if (lista_.fieldCount() == 0 || lista_.recordCount() >= maximoLinhas())
        return false;
    const int row = lista_.appendRow();
    // The model is reloaded first so the new row exists in the view before the grid moves to it
    // and opens its editor.
    modelo_->recarrega();
    if (row >= 0) {
        grade_->vaiPara(row);
        grade_->edit(grade_->currentIndex());
    }
    return true;
}

void TFListaBase::btnAjudaClick()
{
    MostraMensagem({QStringLiteral("ATENÇÃO"), ListaReferencia::mensagemAjuda(), UserMessage::Icon::Information}, this);
}

bool TFListaBase::eventFilter(QObject* watched, QEvent* event)
{
    // Only arrow down in the description box is handled here. Focus moves to the grid and the key
    // is consumed, so the box never sees it; all other events go on to QDialog.
    if (watched == edDescricao_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        grade_->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
