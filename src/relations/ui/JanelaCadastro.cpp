/*
 * Builds the registry window shared by the cadastro screens. The top holds a grid of editors that
 * subclasses fill through adicionaEditor, then the list buttons, the grid of all rows and a
 * footer. CadastroRegistro holds two data sets: its list feeds the DataSetModel shown in the grid,
 * and its single open row feeds the editors through the subclass's mostraLinha, with posta copying
 * editor values back into the row. FormShow must run before any button works, because it opens the
 * row and the list. Each action then ends in browse or edit state, tracked in editando_, which
 * tells salva and BitOkClick whether the editors still hold values not yet posted.
 */
#include "JanelaCadastro.h"

#include "core/db/DataSetError.h"
#include "relations/CadastroRegistro.h"
#include "relations/CoresRelacao.h"
#include "session/TrataErros.h"
#include "widgets/GradeDados.h"
#include "widgets/MensagemErroBanco.h"
#include "widgets/ModoEdicao.h"
#include "widgets/MostraMensagem.h"
#include "widgets/OrdenaColuna.h"
#include "widgets/TfrmAppException.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

// Every widget gets this window as parent. The two layouts created here without a parent are
// adopted when they are added to the main layout at the end.
JanelaCadastro::JanelaCadastro(CadastroRegistro& cadastro, const QString& titulo,
                               QList<DataSetModel::Coluna> colunas, QWidget* parent)
    : JanelaRelacao(parent),
      cadastro_(cadastro),
      colunas_(std::move(colunas)),
      modelo_(new DataSetModel(this)),
      grade_(new GradeDados(this)),
      editores_(new QGridLayout),
      botoesLista_(new QHBoxLayout),
      BitInserir_(new QPushButton(QStringLiteral("&Inserir"), this)),
      BitAlterar_(new QPushButton(QStringLiteral("&Alterar"), this)),
      BitExcluir_(new QPushButton(QStringLiteral("&Excluir"), this)),
      BitOk_(new QPushButton(QStringLiteral("&Ok"), this)),
      BitCancelar_(new QPushButton(QStringLiteral("&Cancelar"), this)),
      btnVoltar_(new QPushButton(QStringLiteral("&Voltar"), this))
{
    setWindowTitle(titulo);
    resize(900, 560);

    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(modelo_);
    // The grid is read-only. Rows change only through the editors above it, and a double click
    // loads the clicked row into them.
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A selected cell always takes the selection colour; otherwise the colour depends only on the
    // row index.
    grade_->setCor([](const QModelIndex& index, bool selecionada) {
        return selecionada ? CoresRelacao::selecionada() : CoresRelacao::linha(index.row());
    });
    connect(grade_, &QAbstractItemView::doubleClicked, this, &JanelaCadastro::DBGrid1DblClick);
    // A header click sorts the list by that column's field. Only when OrdenaColuna reports that
    // the order changed is the model reloaded and the cursor put back on row 0.
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (OrdenaColuna(cadastro_.lista(), modelo_->colunas().at(section).campo)) {
            modelo_->recarrega();
            grade_->vaiPara(0);
        }
    });

    // Pairs five buttons with their slots so one loop connects them all. "&Voltar" is connected
    // apart because it rejects the dialog directly.
    const QList<std::pair<QPushButton*, void (JanelaCadastro::*)()>> botoes{
        {BitInserir_, &JanelaCadastro::BitInserirClick}, {BitAlterar_, &JanelaCadastro::BitAlterarClick},
        {BitExcluir_, &JanelaCadastro::BitExcluirClick}, {BitOk_, &JanelaCadastro::BitOkClick},
        {BitCancelar_, &JanelaCadastro::BitCancelarClick},
    };
    for (const auto& [botao, acao] : botoes)
        connect(botao, &QPushButton::clicked, this, acao);
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);
    BitInserir_->setObjectName(QStringLiteral("BitInserir"));
    BitAlterar_->setObjectName(QStringLiteral("BitAlterar"));
    BitExcluir_->setObjectName(QStringLiteral("BitExcluir"));
    BitOk_->setObjectName(QStringLiteral("BitOk"));
    BitCancelar_->setObjectName(QStringLiteral("BitCancelar"));
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    // With autoDefault off, no button becomes the dialog's default, so Enter in an editor never
    // presses one. eventFilter turns that Enter into a move to the next control instead.
    for (QPushButton* b : {BitInserir_, BitAlterar_, BitExcluir_, BitOk_, BitCancelar_, btnVoltar_})
        b->setAutoDefault(false);

    botoesLista_->addWidget(BitInserir_);
    botoesLista_->addWidget(BitAlterar_);
    botoesLista_->addWidget(BitExcluir_);
    botoesLista_->addStretch();
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BitOk_);
    rodape->addWidget(BitCancelar_);
    rodape->addWidget(btnVoltar_);

    // Stacked top to bottom; only the grid has stretch 1, so it takes all extra height.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(faixaTitulo(QStringLiteral("   ") + titulo, this));
    layout->addLayout(editores_);
    layout->addLayout(botoesLista_);
    layout->addWidget(grade_, 1);
    layout->addLayout(rodape);
}

// Puts the label in grid row linha and the editor in row linha + 1, both spanning largura columns.
// For example, linha 2, coluna 1, largura 2 gives the label cells (2,1)-(2,2) and the editor
// (3,1)-(3,2), so callers step linha by two. The first editor added becomes primeiroEditor_, which
// insert and alter focus without a null check, so at least one editor must be added.
void JanelaCadastro::adicionaEditor(QWidget* editor, const QString& rotulo, int linha, int coluna, int largura)
{
    auto* l = new QLabel(rotulo, this);
    l->setBuddy(editor);
    editores_->addWidget(l, linha, coluna, 1, largura);
    editores_->addWidget(editor, linha + 1, coluna, 1, largura);
    editor->installEventFilter(this);
    if (!primeiroEditor_)
        primeiroEditor_ = editor;
}

// Runs only for the editors registered in adicionaEditor. The handled keys are consumed by
// returning true, so the editor itself never sees them; a QDateEdit, for example, does not step
// its date on Up or Down.
bool JanelaCadastro::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return JanelaRelacao::eventFilter(objeto, evento);
}

// The row is opened before the list, and mostraLinha reads that row, so this order must hold. The
// window starts in browse state.
void JanelaCadastro::FormShow()
{
    cadastro_.abreLinha();
    reabreLista();
    mostraLinha();
    modoConsulta();
}

// Points the model at the reopened list. Columns are sized to their contents first, then column
// colunaLarga_ (1 unless a subclass changes it) is set to absorb the spare width.
void JanelaCadastro::reabreLista()
{
    cadastro_.abreLista();
    modelo_->setDataSet(&cadastro_.lista(), colunas_);
    grade_->resizeColumnsToContents();
    grade_->horizontalHeader()->setSectionResizeMode(colunaLarga_, QHeaderView::Stretch);
}

// Releases the open row before the normal close handling.
void JanelaCadastro::closeEvent(QCloseEvent* event)
{
    cadastro_.fechaLinha();
    JanelaRelacao::closeEvent(event);
}

// Enters edit state first, then reopens the row, appends a new record to it and shows its blank
// values in the editors.
void JanelaCadastro::BitInserirClick()
{
    modoEdicao();
    cadastro_.abreLinha();
    cadastro_.insere();
    mostraLinha();
    primeiroEditor_->setFocus();
}

// Does nothing without a loaded row. The row's current values stay in the editors; only the state
// changes.
void JanelaCadastro::BitAlterarClick()
{
    if (!cadastro_.temLinha())
        return;
    modoEdicao();
    primeiroEditor_->setFocus();
}

// A refusal is reported but does not stop the method. The list is reloaded, the row reshown and
// browse state restored whether or not the deletion went through. Exceptions other than Recusa
// propagate.
void JanelaCadastro::BitExcluirClick()
{
    if (!cadastro_.temLinha())
        return;
    try {
        cadastro_.exclui();
    } catch (const CadastroRegistro::Recusa& recusa) {
        reportaRecusa(recusa);
    }
    modelo_->recarrega();
    mostraLinha();
    modoConsulta();
}

// Editors are posted only in edit state. A refusal shows a warning, a DataSetError shows the
// database message, and any other exception goes to the application handler. Each of these returns
// false, and only a successful save reloads the list.
bool JanelaCadastro::salva()
{
    try {
        if (editando_)
            posta();
        cadastro_.salva();
        modelo_->recarrega();
        return true;
    } catch (const CadastroRegistro::Recusa& recusa) {
        reportaRecusa(recusa);
    } catch (const db::DataSetError& e) {
        MensagemErroBanco(QString::fromUtf8(e.what()));
    } catch (...) {
        reportaExcecao(std::current_exception());
    }
    return false;
}

// While editing, a false podeSalvar keeps the window in edit state with nothing saved. Otherwise
// the window returns to browse state whatever salva returns.
void JanelaCadastro::BitOkClick()
{
    if (editando_) {
        posta();
        if (!podeSalvar())
            return;
    }
    salva();
    modoConsulta();
}

bool JanelaCadastro::pergunta(const QString& texto)
{
    // The box lives on the stack, and exec blocks until the user answers.
    QMessageBox box(QMessageBox::Question, QStringLiteral("ROZ-ID"), texto, QMessageBox::Yes | QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

QString JanelaCadastro::motivo(std::exception_ptr erro)
{
    // Runs the error through the application's classifier and translator. The result is empty when
    // the translation carries no message.
    const ErroTraduzido traduzido = AppException(classificaErro(erro));
    return traduzido.message ? traduzido.message->text : QString();
}

void JanelaCadastro::reportaRecusa(const CadastroRegistro::Recusa& recusa)
{
    // %1 is the refused record as described by recusa.linha(), and %2 is the translated cause. The
    // two are separated by a carriage return.
    MostraMensagem({QStringLiteral("Atenção"),
                    QStringLiteral("O registro %1 foi recusado pela base de dados e não foi gravado.\r%2")
                        .arg(recusa.linha(), motivo(recusa.causa())),
                    UserMessage::Icon::Warning},
                   this);
}

QVariant JanelaCadastro::valor(const QString& campo) const
{
    // Reads row 0 of the open-row data set. Without a loaded row the result is an invalid
    // QVariant, which texto turns into an empty string.
    return cadastro_.temLinha() ? cadastro_.linha().value(0, campo) : QVariant();
}

QString JanelaCadastro::texto(const QString& campo) const
{
    return valor(campo).toString().trimmed();
}

// Writes only on a real change: a switch between valid and invalid, or a different text. Only the
// stored value is trimmed before comparing. For example, stored "ABC  " against new "ABC" writes
// nothing, but stored "ABC" against new " ABC" writes.
void JanelaCadastro::defineCampo(const QString& campo, const QVariant& novo)
{
    if (!cadastro_.temLinha())
        return;
    const QVariant atual = cadastro_.linha().value(0, campo);
    if (atual.isValid() != novo.isValid() || (novo.isValid() && atual.toString().trimmed() != novo.toString()))
        cadastro_.linha().setValue(0, campo, novo);
}

// The minimum date stands for "no date". setSpecialValueText(" ") makes the editor show it as
// blank.
QDateEdit* JanelaCadastro::editorData(const QString& nome)
{
    auto* editor = new QDateEdit(this);
    editor->setObjectName(nome);
    editor->setCalendarPopup(true);
    editor->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editor->setMinimumDate(QDate(1899, 12, 30));
    editor->setSpecialValueText(QStringLiteral(" "));
    return editor;
}

void JanelaCadastro::mostraData(QDateEdit* editor, const QVariant& data)
{
    // An invalid value becomes the minimum, which the editor shows as blank.
    editor->setDate(data.isValid() ? data.toDate() : editor->minimumDate());
}

QVariant JanelaCadastro::dataDe(const QDateEdit* editor)
{
    // The inverse of mostraData: the minimum gives an invalid QVariant. A real date equal to the
    // minimum therefore cannot be entered.
    return editor->date() == editor->minimumDate() ? QVariant() : QVariant(editor->date());
}

void JanelaCadastro::BitCancelarClick()
{
    // Discards the pending change in the registry, then reshows the row it now holds.
    cadastro_.cancela();
    mostraLinha();
    modoConsulta();
}

void JanelaCadastro::DBGrid1DblClick()
{
    const int row = grade_->linhaAtual();
    // Ignores clicks with no current row or beyond the list's row count. The row is reopened by
    // the key read from the list, and the edit state is left as it was.
    if (row < 0 || row >= cadastro_.lista().rowCount())
        return;
    cadastro_.abreLinha(cadastro_.chaveDaLista(row));
    mostraLinha();
}

void JanelaCadastro::modoConsulta()
{
    // editando_ is set before the widgets are switched, so it already matches the new state.
    editando_ = false;
    ModoConsulta(this);
}

void JanelaCadastro::modoEdicao()
{
    editando_ = true;
    ModoEdicao(this);
}
