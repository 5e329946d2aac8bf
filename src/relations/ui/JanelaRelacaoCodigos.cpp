/*
 * Shows a grid where each row is given a code. relacao_ owns the data: the model displays
 * relacao_.lista(), and cell edits go straight into it. F2 opens a TFLista for the current row,
 * and the chosen code is applied through defineCodigo. Row changes, clicks and edits all refresh
 * the status band through atualizaStatus. Changes stay in relacao_ until btnOKClick saves them or
 * reject discards them.
 */
#include "JanelaRelacaoCodigos.h"

#include "TFLista.h"
#include "core/config/Diretorios.h"
#include "relations/CoresRelacao.h"
#include "relations/RelacaoFichas.h"
#include "session/Tdm.h"
#include "widgets/AbreAjuda.h"
#include "widgets/GradeDados.h"
#include "widgets/MostraMensagem.h"
#include "widgets/TfrmAppException.h"
#include "widgets/TFrmFundo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// relacao_ follows dm_ and aparencia_ in the member order. Its folder argument comes from
// pastaReferencia, so an unresolvable folder is reported during construction and the relation gets
// an empty path.
JanelaRelacaoCodigos::JanelaRelacaoCodigos(Tdm& dm, RelacaoCodigos::Definicao definicao, Aparencia aparencia,
                                           QWidget* parent)
    : JanelaRelacao(parent),
      dm_(dm),
      aparencia_(std::move(aparencia)),
      relacao_(dm.Conexao(), std::move(definicao), pastaReferencia(dm)),
      modelo_(new DataSetModel(this)),
      grade_(new GradeDados(this)),
      pnlStatus_(new QLabel(this))
{
    setWindowTitle(aparencia_.caption);
    resize(900, 600);

    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(modelo_);
    grade_->setEnterDesce(true);
    const QString campoCodigo = relacao_.definicao().campoCodigo;
    // Only cells in the code column use the marked colour, and only when relacao_.marcado reports
    // the row as marked.
    grade_->setCor([this, campoCodigo](const QModelIndex& index, bool selecionada) {
        const bool codigo = modelo_->colunas().at(index.column()).campo == campoCodigo;
        return CoresRelacao::celulaFicha(index.row(), codigo && relacao_.marcado(index.row()), selecionada);
    });
    // The length limit is installed only for a positive tamanhoCodigo, and only on line-edit
    // editors.
    if (aparencia_.tamanhoCodigo > 0) {
        grade_->setPreparaEditor([this](QWidget* editor, const QModelIndex&) {
            if (auto* caixa = qobject_cast<QLineEdit*>(editor))
                caixa->setMaxLength(aparencia_.tamanhoCodigo);
        });
    }
    connect(grade_, &GradeDados::teclaF2, this, &JanelaRelacaoCodigos::DBGrid1KeyDown);
    connect(grade_, &GradeDados::linhaMudou, this, &JanelaRelacaoCodigos::atualizaStatus);
    connect(grade_, &QAbstractItemView::clicked, this, &JanelaRelacaoCodigos::atualizaStatus);
    connect(modelo_, &DataSetModel::linhaAlterada, this, &JanelaRelacaoCodigos::atualizaStatus);

    pnlStatus_->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus_->setStyleSheet(QStringLiteral("background:#fff3c4;padding:3px;"));
    pnlStatus_->setMinimumHeight(pnlStatus_->sizeHint().height() + 4);

    auto* btnOK = botao(QStringLiteral("&Salvar"), QStringLiteral("btnOK"), this);
    auto* btnVoltar = botao(QStringLiteral("&Voltar"), QStringLiteral("btncancelar"), this);
    auto* btnAjuda = botaoAjuda(this);
    connect(btnOK, &QPushButton::clicked, this, &JanelaRelacaoCodigos::btnOKClick);
    connect(btnVoltar, &QPushButton::clicked, this, &JanelaRelacaoCodigos::btncancelarClick);
    connect(btnAjuda, &QToolButton::clicked, this, [this] {
        if (!aparencia_.topicoAjuda.isEmpty())
            AbreAjuda(aparencia_.topicoAjuda);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(faixaTitulo(aparencia_.faixa, this));
    layout->addWidget(grade_, 1);
    layout->addWidget(pnlStatus_);
    layout->addLayout(rodape(QStringLiteral("F2 - para Localizar Vinculo"), btnAjuda, {btnOK, btnVoltar}, this));
}

void JanelaRelacaoCodigos::FormShow()
{
    // If opening fails, the error is shown and the list is still bound, so the window opens
    // showing whatever relacao_.lista() holds.
    tenta([this] { relacao_.abre(); });
    mostraLista();
    grade_->setFocus();
}

void JanelaRelacaoCodigos::mostraLista()
{
    modelo_->setDataSet(&relacao_.lista(), aparencia_.colunas);
    // Every column starts 110 pixels wide, and column 1 then takes the remaining width.
    for (int c = 0; c < modelo_->columnCount(); ++c)
        grade_->setColumnWidth(c, 110);
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The cursor starts on the code column of the first row, so typing edits the code at once.
    if (modelo_->rowCount() > 0)
        grade_->setCurrentIndex(modelo_->index(0, modelo_->coluna(relacao_.definicao().campoCodigo)));
    atualizaStatus();
}

void JanelaRelacaoCodigos::atualizaStatus()
{
    // Without the list's file the band keeps what it shows.
    if (const std::optional<QString> faixa = relacao_.faixa(grade_->linhaAtual()))
        pnlStatus_->setText(*faixa);
    grade_->viewport()->update();
}

TFLista* JanelaRelacaoCodigos::criaLista(int row)
{
    // Each call builds a new list parented to this window. The current row's status text is shown
    // in it.
    auto* lista = new TFLista(pastaReferencia(dm_), relacao_.definicao().lista, this);
    lista->setTitulo(relacao_.definicao().tituloLista);
    lista->setStatus(relacao_.status(row));
    return lista;
}

void JanelaRelacaoCodigos::DBGrid1KeyDown()
{
    const int row = grade_->linhaAtual();
    // A negative row means no current row.
    if (row < 0)
        return;
    // Posts the cell being typed into so relacao_ sees it before the list is built.
    grade_->posta();
    // The unique_ptr deletes the list when the method returns, even though it also has this window
    // as parent.
    std::unique_ptr<TFLista> lista(criaLista(row));
    if (MostraModal(lista.get()) != QDialog::Accepted)
        return;
    // The reference data is reloaded after any accepted list. A list that returns no choice
    // changes nothing further.
    tenta([this] { relacao_.carregaReferencia(); });
    if (lista->vazia())
        return;
    // If defineCodigo throws, nova keeps the original row. Otherwise the cursor moves to the row
    // index it returns.
    int nova = row;
    tenta([&] { nova = relacao_.defineCodigo(row, lista->CODIGO()); });
    modelo_->recarrega();
    grade_->vaiPara(nova);
    atualizaStatus();
}

void JanelaRelacaoCodigos::btnOKClick()
{
    // The "saved" message appears only when salva did not throw.
    if (salvaNaGrade(grade_, [this] { relacao_.salva(); }))
        MostraMensagem({QStringLiteral("Atenção"), RelacaoFichas::mensagemSalvo(), UserMessage::Icon::Information});
}

void JanelaRelacaoCodigos::btncancelarClick()
{
    reject();
}

void JanelaRelacaoCodigos::reject()
{
    // Esc and "&Voltar" both go through reject, so either one drops the pending changes.
    relacao_.descarta();
    JanelaRelacao::reject();
}
