/*
 * Edits the TCE category code and description of each economic-category row held by
 * RelacaoCategorias, shown in a grid over DataSetModel. A value can be typed into the masked
 * COD_TCE cell and checked by codigoDigitado when the model reports the row changed. It can also
 * be chosen from a TFListaCATEC list opened with F2 or a double click, or filled for all rows by
 * BitClassificarClick, and the context menu clears one row. Each path changes relacao_ first and
 * then reloads or repaints the grid. FormShow must open the data before rows appear, and nothing
 * is written until btnOKClick saves.
 */
#include "TFrmRelacionarCATEC.h"

#include "TFListaCATEC.h"
#include "core/config/Diretorios.h"
#include "relations/CoresRelacao.h"
#include "relations/RelacaoFichas.h"
#include "session/Tdm.h"
#include "widgets/DataSetModel.h"
#include "widgets/GradeDados.h"
#include "widgets/MostraMensagem.h"
#include "widgets/TfrmAppException.h"
#include "widgets/TFrmFundo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// COD_TCE is the field name of the TCE code column. It is used for the colour rules, the column
// lookup and where the cursor lands.
const QString kCodTce = QStringLiteral("COD_TCE");

void informa(const QString& texto)
{
    MostraMensagem({QStringLiteral("Atenção"), texto, UserMessage::Icon::Information});
}

} // namespace

TFrmRelacionarCATEC::TFrmRelacionarCATEC(Tdm& dm, QWidget* parent)
    : JanelaRelacao(parent),
      dm_(dm),
      relacao_(dm.Conexao(), pastaReferencia(dm)),
      modelo_(new DataSetModel(this)),
      grade_(new GradeDados(this))
{
    setObjectName(QStringLiteral("FrmRelacionarCATEC"));
    setWindowTitle(QStringLiteral("Relacionamento das Categorias Econômicas - SAGRES"));
    resize(1100, 620);

    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(modelo_);
    grade_->setEnterDesce(true);
    grade_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    grade_->setCor(
        [this](const QModelIndex& index, bool selecionada) {
            // Colours are chosen by field name, not column number, so reordering the column list
            // in mostraLista keeps them right.
            const QString campo = modelo_->colunas().at(index.column()).campo;
            const bool codigo = campo == kCodTce;
            // vora is true for every column except the two TCE columns.
            const bool vora = campo != kCodTce && campo != u"NDESDO_TCE";
            // emBranco depends only on the row's TCE code, so every cell of that row shares it.
            const bool emBranco
                = RelacaoCategorias::emBranco(relacao_.categorias().value(index.row(), kCodTce).toString());
            return CoresRelacao::celulaCategoria(index.row(), vora, codigo, codigo && relacao_.marcado(index.row()),
                                                 emBranco, selecionada);
        },
        [](const QModelIndex&, bool selecionada, QColor&, bool& negrito) { negrito = selecionada; });
    grade_->setPreparaEditor([](QWidget* editor, const QModelIndex&) {
        if (auto* caixa = qobject_cast<QLineEdit*>(editor))
            caixa->setInputMask(QStringLiteral("0.0.00.00.00;_"));
    });
    // F2 and a double click both lead to the same pick list.
    connect(grade_, &GradeDados::teclaF2, this, &TFrmRelacionarCATEC::DBGrid1KeyDown);
    connect(grade_, &QAbstractItemView::doubleClicked, this, &TFrmRelacionarCATEC::DBGrid1KeyDown);
    connect(modelo_, &DataSetModel::linhaAlterada, this, &TFrmRelacionarCATEC::codigoDigitado);
    grade_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grade_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Limpara Categoria TCE"), this, &TFrmRelacionarCATEC::LimparCategoriaClick);
        menu.exec(grade_->viewport()->mapToGlobal(pos));
    });

    auto* btnClassificar = botao(QStringLiteral("Classificação Automática"), QStringLiteral("BitClassificar"), this);
    auto* btnOK = botao(QStringLiteral("&Salvar"), QStringLiteral("btnOK"), this);
    auto* btnCancelar = botao(QStringLiteral("Cancelar"), QStringLiteral("btncancelar"), this);
    connect(btnClassificar, &QPushButton::clicked, this, &TFrmRelacionarCATEC::BitClassificarClick);
    connect(btnOK, &QPushButton::clicked, this, &TFrmRelacionarCATEC::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(faixaTitulo(QStringLiteral("   Relacionamento das Categorias Econômicas - SAGRES"), this));
    layout->addWidget(grade_, 1);
    layout->addLayout(rodape(QStringLiteral("F2 (Duplo Clique)- para Localizar TCE"), botaoAjuda(this),
                             {btnClassificar, btnOK, btnCancelar}, this));
}

void TFrmRelacionarCATEC::FormShow()
{
    // mostraLista runs whether or not abre succeeded, and shows whatever categorias holds.
    tenta([this] { relacao_.abre(); });
    mostraLista(0);
    grade_->setFocus();
}

void TFrmRelacionarCATEC::mostraLista(int row)
{
    modelo_->setDataSet(&relacao_.categorias(),
                        {{QStringLiteral("Categoria VORA"), QStringLiteral("CATEC")},
                         {QStringLiteral("Elem."), QStringLiteral("ELEMENTO")},
                         {QStringLiteral("Desd."), QStringLiteral("DESDOBRO")},
                         {QStringLiteral("Descrição da Categoria VORA"), QStringLiteral("NOME")},
                         {QStringLiteral("Categoria TCE"), kCodTce, true, false, true},
                         {QStringLiteral("Descrição da Categoria TCE"), QStringLiteral("NDESDO_TCE")}});
    // These are the widths of columns 0 to 4; column 5 stretches. Both must stay in step with the
    // six columns listed above.
    const int larguras[] = {110, 50, 50, 300, 120};
    for (int c = 0; c < 5; ++c)
        grade_->setColumnWidth(c, larguras[c]);
    grade_->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    // An empty set leaves no current index. Otherwise the row is clamped, so row 7 with 5 rows
    // goes to row 4, and the cursor lands in the COD_TCE column, ready for typing.
    if (modelo_->rowCount() > 0)
        grade_->setCurrentIndex(modelo_->index(std::clamp(row, 0, modelo_->rowCount() - 1), modelo_->coluna(kCodTce)));
}

void TFrmRelacionarCATEC::codigoDigitado(int row)
{
    // Runs inside the grid's commit of the typed value: the message waits for it to end.
    if (relacao_.codigoDigitado(row) == RelacaoCategorias::Digitado::NaoEncontrado)
        QTimer::singleShot(0, this, [] { informa(RelacaoCategorias::mensagemNaoEncontrada()); });
    // The repaint lets the row's colours follow the new code and mark.
    grade_->viewport()->update();
}

TFListaCATEC* TFrmRelacionarCATEC::criaLista(int row)
{
    // Returns the trimmed text of one field of the given row.
    const auto texto = [&](const char* campo) {
        return relacao_.categorias().value(row, QLatin1String(campo)).toString().trimmed();
    };
    // The list has this window as its parent but is owned by the caller's unique_ptr. Deleting a
    // QObject removes it from its parent's children, so it is freed only once.
    auto* lista = new TFListaCATEC(pastaReferencia(dm_), this);
    lista->setTitulo(QStringLiteral(" Relação de Categorias Econômicas"));
    lista->ELEMENTO = texto("ELEMENTO");
    lista->DESDOBRO = texto("DESDOBRO");
    // The status line is built as CATEC + " - ELEMENTO (" + ELEMENTO + ")  " + NOME; for example
    // 3.3.90, 30 and Material give "3.3.90 - ELEMENTO (30)  Material".
    lista->setStatus(texto("CATEC") + QStringLiteral(" - ELEMENTO (") + texto("ELEMENTO") + QStringLiteral(")  ")
                     + texto("NOME"));
    return lista;
}

void TFrmRelacionarCATEC::DBGrid1KeyDown()
{
    const int row = grade_->linhaAtual();
    if (row < 0)
        return;
    // Any open cell edit is committed first, so it reaches relacao_ before the pick rather than
    // after it.
    grade_->posta();
    std::unique_ptr<TFListaCATEC> lista(criaLista(row));
    // Cancelling the list, or a list with nothing in it, leaves the row unchanged.
    if (MostraModal(lista.get()) != QDialog::Accepted || lista->vazia())
        return;
    // escolhe returns the row the cursor moves to once the model is reloaded.
    const int nova = relacao_.escolhe(row, lista->SUB(), lista->DESCRICAO());
    modelo_->recarrega();
    grade_->vaiPara(nova);
}

void TFrmRelacionarCATEC::LimparCategoriaClick()
{
    const int row = grade_->linhaAtual();
    if (row < 0)
        return;
    // The row is cleared without asking; like every other change here, it is stored only on save.
    relacao_.limpa(row);
    modelo_->recarrega();
}

void TFrmRelacionarCATEC::BitClassificarClick()
{
    // Any open edit is committed before classifica runs, so the classification sees the typed
    // value.
    grade_->posta();
    relacao_.classifica();
    modelo_->recarrega();
    grade_->vaiPara(0);
    informa(RelacaoFichas::mensagemClassificacao());
}

void TFrmRelacionarCATEC::btnOKClick()
{
    // A refused save wrote nothing: the edits stay for correction.
    if (relacao_.categorias().rowCount() == 0 || !salvaNaGrade(grade_, [this] { relacao_.salva(); }))
        return;
    // After a save the grid is rebuilt from the saved data and the cursor returns to the first
    // row.
    mostraLista(0);
    informa(RelacaoCategorias::mensagemSalvo());
}
