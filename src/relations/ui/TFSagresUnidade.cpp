/*
 * Edits the SAGRES data of budget units through a read-only grid over the unit dataset of
 * relacao_, with editors above it that mirror the current row. A double click or Enter switches to
 * edit state. While editing, each row change first writes the editors back to the row they were
 * showing (linhaEditores_) and then loads the new row. "&Salvar" writes the editors and calls
 * relacao_.salva(). If that throws, the error is reported and the window stays in edit state with
 * the changes pending. "&Cancelar" (or Esc while editing) discards everything through
 * relacao_.cancela() and reloads. The editando_ flag is the shared state that decides whether a
 * row change writes back.
 */
#include "TFSagresUnidade.h"

#include "relations/CoresRelacao.h"
#include "session/Tdm.h"
#include "widgets/DataSetModel.h"
#include "widgets/GradeDados.h"
#include "widgets/ModoEdicao.h"
#include "widgets/MostraMensagem.h"
#include "widgets/TfrmAppException.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Dataset field names used both for the grid columns and for reading and writing the editors.
// SAGRES code lives in CODAUDESP and Tipo in CODTCE.
const QString kCodAudesp = QStringLiteral("CODAUDESP");
const QString kCodTce = QStringLiteral("CODTCE");
const QString kNome = QStringLiteral("SAGRES_NOME");
const QString kCpf = QStringLiteral("SAGRES_CPF");
const QString kAto = QStringLiteral("SAGRES_ATO");

// The item whose leading digit is the stored value's (stored texts are cut to the
// column's size, so only their start is sure); -1 for none.
int itemDe(const QComboBox* combo, const QString& valor)
{
    // Trimming makes a blank or space-padded value give -1, so the combo is cleared.
    const QString v = valor.trimmed();
    if (v.isEmpty())
        return -1;
    // The first item whose text starts with the value's first character wins. For example, a
    // stored "2 - ..." cut short still selects the item beginning with '2'.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).at(0) == v.at(0))
            return i;
    }
    return -1;
}

// Caption whose buddy is the editor it names.
QLabel* rotulo(const QString& texto, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

TFSagresUnidade::TFSagresUnidade(Tdm& dm, QWidget* parent)
    : JanelaRelacao(parent),
      dm_(dm),
      relacao_(dm.Conexao()),
      modelo_(new DataSetModel(this)),
      grade_(new GradeDados(this)),
      lblCodlo_(new QLabel(this)),
      lblNome_(new QLabel(this)),
      edCodSagres_(new QLineEdit(this)),
      cboTipo_(new QComboBox(this)),
      edNome_(new QLineEdit(this)),
      edCpf_(new QLineEdit(this)),
      cboAto_(new QComboBox(this)),
      BitOk_(new QPushButton(QStringLiteral("&Salvar"), this)),
      BitCancelar_(new QPushButton(QStringLiteral("&Cancelar"), this)),
      btnVoltar_(new QPushButton(QStringLiteral("&Voltar"), this))
{
    setObjectName(QStringLiteral("FSagresUnidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Unidades Orçamentárias (VORA - SAGRES)"));
    resize(1100, 600);

    QLabel* titulo = faixaTitulo(QStringLiteral("   Relacionamento das Unidades Orçamentárias (VORA - SAGRES)"), this);

    // Framed and as tall as a line edit, so the read-only unit fields line up with the editors
    // beside them.
    for (QLabel* l : {lblCodlo_, lblNome_}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumHeight(edNome_->sizeHint().height());
    }
    lblCodlo_->setObjectName(QStringLiteral("lblCodlo"));
    lblNome_->setObjectName(QStringLiteral("lblNome"));
    edCodSagres_->setObjectName(QStringLiteral("edCodSagres"));
    // The validator and the five-character limit keep the SAGRES code to digits in 0..99999. An
    // empty field is still accepted.
    edCodSagres_->setValidator(new QIntValidator(0, 99999, edCodSagres_));
    edCodSagres_->setMaxLength(5);
    cboTipo_->setObjectName(QStringLiteral("cboTipo"));
    // Items come from RelacaoUnidades::tipos(). mostraLinha picks one by its leading character,
    // and postaEditores stores the full item text.
    cboTipo_->addItems(RelacaoUnidades::tipos());
    edNome_->setObjectName(QStringLiteral("edNome"));
    edNome_->setMaxLength(60);
    edCpf_->setObjectName(QStringLiteral("edCpf"));
    edCpf_->setMaxLength(11);
    // CPF takes only digits, at most 11, and may be left empty.
    edCpf_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,11}")), edCpf_));
    cboAto_->setObjectName(QStringLiteral("cboAto"));
    cboAto_->addItems(RelacaoUnidades::instrumentos());

    // Rows 0-1 hold the read-only unit code, its description and the SAGRES code. Rows 2-3 hold
    // type, secretary name, CPF and the normative instrument.
    auto* editores = new QGridLayout;
    editores->addWidget(new QLabel(QStringLiteral("Unidade:"), this), 0, 0);
    editores->addWidget(lblCodlo_, 1, 0);
    editores->addWidget(new QLabel(QStringLiteral("Descrição da Unidade Orçamentária:"), this), 0, 1, 1, 3);
    editores->addWidget(lblNome_, 1, 1, 1, 3);
    editores->addWidget(rotulo(QStringLiteral("Cod. SAGRES:"), edCodSagres_, this), 0, 4);
    editores->addWidget(edCodSagres_, 1, 4);
    editores->addWidget(rotulo(QStringLiteral("Tipo:"), cboTipo_, this), 2, 0);
    editores->addWidget(cboTipo_, 3, 0);
    editores->addWidget(rotulo(QStringLiteral("Nome do Secretário:"), edNome_, this), 2, 1);
    editores->addWidget(edNome_, 3, 1);
    editores->addWidget(rotulo(QStringLiteral("CPF:"), edCpf_, this), 2, 2);
    editores->addWidget(edCpf_, 3, 2);
    editores->addWidget(rotulo(QStringLiteral("Instrumento Normativo:"), cboAto_, this), 2, 3, 1, 2);
    editores->addWidget(cboAto_, 3, 3, 1, 2);
    editores->setColumnStretch(1, 3);

    auto* faixa = new QLabel(QStringLiteral("   Dê um duplo clique para Editar"), this);
    faixa->setObjectName(QStringLiteral("pnlDica"));
    faixa->setStyleSheet(QStringLiteral("background:#fff3c4;padding:4px;"));

    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(modelo_);
    // Cells are never edited in place. All changes go through the editors above and postaEditores.
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Name, CPF and instrument cells count as required. For example, a row whose SAGRES_CPF is "
    // " reaches celulaUnidade with the required-and-blank flag set.
    grade_->setCor([this](const QModelIndex& index, bool selecionada) {
        const QString campo = modelo_->colunas().at(index.column()).campo;
        const bool exigida = campo == kNome || campo == kCpf || campo == kAto;
        return CoresRelacao::celulaUnidade(index.row(), exigida && index.data().toString().trimmed().isEmpty(),
                                           selecionada);
    });
    connect(grade_, &QAbstractItemView::doubleClicked, this, &TFSagresUnidade::DBGrid1DblClick);
    connect(grade_, &GradeDados::teclaEnter, this, &TFSagresUnidade::DBGrid1DblClick);
    // The write-back must happen before mostraLinha overwrites the editors with the new row. In
    // the other order the typed values would be lost.
    connect(grade_, &GradeDados::linhaMudou, this, [this](int row) {
        if (editando_)
            postaEditores();
        mostraLinha(row);
    });

    BitOk_->setObjectName(QStringLiteral("BitOk"));
    BitCancelar_->setObjectName(QStringLiteral("BitCancelar"));
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    // With auto-default off, Enter inside an editor does not press "&Salvar".
    for (QPushButton* b : {BitOk_, BitCancelar_, btnVoltar_})
        b->setAutoDefault(false);
    connect(BitOk_, &QPushButton::clicked, this, &TFSagresUnidade::BitOkClick);
    connect(BitCancelar_, &QPushButton::clicked, this, &TFSagresUnidade::BitCancelarClick);
    connect(btnVoltar_, &QPushButton::clicked, this, &TFSagresUnidade::btncancelarClick);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitOk_);
    botoes->addWidget(BitCancelar_);
    botoes->addWidget(btnVoltar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(editores);
    layout->addWidget(faixa);
    layout->addWidget(grade_, 1);
    layout->addLayout(botoes);
    modoConsulta();
}

void TFSagresUnidade::FormShow()
{
    bool ok = false;
    // Year from MEXER(). If it is not a number, the current year is used, and abre receives 1
    // January of that year.
    const int ano = dm_.MEXER().toInt(&ok);
    // When abre reports no units, only the message is shown and the grid keeps no dataset.
    if (!relacao_.abre(QDate(ok ? ano : QDate::currentDate().year(), 1, 1))) {
        MostraMensagem({QStringLiteral("Atenção"), RelacaoUnidades::mensagemNenhumaUnidade(),
                        UserMessage::Icon::Information},
                       this);
    } else {
        // The column order fixes the indexes sized below. 0 is unit, 1 the stretched description,
        // 2 SAGRES, 3 name, 4 CPF, 5 instrument and 6 type.
        modelo_->setDataSet(&relacao_.unidades(),
                            {{QStringLiteral("Unidade"), QStringLiteral("CODLO")},
                             {QStringLiteral("Descrição da Unidade Orçamentária"), QStringLiteral("NOME")},
                             {QStringLiteral("SAGRES"), kCodAudesp},
                             {QStringLiteral("Nome do Secretario"), kNome},
                             {QStringLiteral("CPF"), kCpf},
                             {QStringLiteral("Inst. Norm."), kAto},
                             {QStringLiteral("Tipo"), kCodTce}});
        grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        grade_->setColumnWidth(0, 80);
        grade_->setColumnWidth(2, 70);
        grade_->setColumnWidth(3, 220);
        grade_->setColumnWidth(4, 100);
        grade_->setColumnWidth(5, 90);
        grade_->setColumnWidth(6, 160);
        // Moves to the first row and loads the editors explicitly, so they show it even before any
        // row change.
        grade_->vaiPara(0);
        mostraLinha(0);
    }
    // Runs on both branches, so the window always opens in browse state.
    modoConsulta();
    grade_->setFocus();
}

void TFSagresUnidade::mostraLinha(int row)
{
    // Remembered so postaEditores writes to this row even after the grid has moved on.
    linhaEditores_ = row;
    const db::DataSet* ds = modelo_->dataSet();
    // With no dataset or a row out of range, every editor is cleared and both combos end at -1.
    const bool valida = ds && row >= 0 && row < ds->rowCount();
    const auto texto = [&](const QString& campo) {
        return valida ? ds->value(row, campo).toString().trimmed() : QString();
    };
    lblCodlo_->setText(texto(QStringLiteral("CODLO")));
    lblNome_->setText(texto(QStringLiteral("NOME")));
    edCodSagres_->setText(texto(kCodAudesp));
    cboTipo_->setCurrentIndex(itemDe(cboTipo_, texto(kCodTce)));
    edNome_->setText(texto(kNome));
    edCpf_->setText(texto(kCpf));
    cboAto_->setCurrentIndex(itemDe(cboAto_, texto(kAto)));
}

void TFSagresUnidade::postaEditores()
{
    db::DataSet* ds = modelo_->dataSet();
    const int row = linhaEditores_;
    // Nothing is loaded, so there is nothing to write back.
    if (!ds || row < 0 || row >= ds->rowCount())
        return;
    // A combo with no selection contributes an empty string rather than its current text.
    const QList<std::pair<QString, QString>> valores{
        {kCodAudesp, edCodSagres_->text().trimmed()},
        {kCodTce, cboTipo_->currentIndex() >= 0 ? cboTipo_->currentText() : QString()},
        {kNome, edNome_->text().trimmed()},
        {kCpf, edCpf_->text().trimmed()},
        {kAto, cboAto_->currentIndex() >= 0 ? cboAto_->currentText() : QString()},
    };
    for (const auto& [campo, texto] : valores) {
        const QVariant atual = ds->value(row, campo);
        // Each text is converted to the field's type and compared with the stored value, so only
        // real changes reach altera and untouched fields do not become pending. The validity test
        // also catches a switch between null and a value that compares equal to it.
        const QVariant novo = db::DataSet::convert(ds->field(campo), texto);
        if (atual != novo || atual.isValid() != novo.isValid())
            modelo_->altera(row, campo, novo);
    }
}

void TFSagresUnidade::DBGrid1DblClick()
{
    // An empty grid never enters edit state.
    if (modelo_->rowCount() == 0)
        return;
    modoEdicao();
    edCodSagres_->setFocus();
    edCodSagres_->selectAll();
}

void TFSagresUnidade::BitOkClick()
{
    try {
        // The editors are written first so their contents are part of the save. Both calls share
        // one catch.
        postaEditores();
        relacao_.salva();
    } catch (...) {
        // Rolled back: the changes stay pending and the window in edit state.
        reportaExcecao(std::current_exception());
        return;
    }
    // Browse state is entered only after a successful save. The repaint lets the required-cell
    // colours follow the saved values.
    modoConsulta();
    grade_->viewport()->update();
}

void TFSagresUnidade::BitCancelarClick()
{
    editando_ = false;   // moving to the row below must not post the editors again
    // Pending changes are discarded and the model reloaded. The grid then returns to the row being
    // edited (0 if none), and the editors are refilled from the unchanged data.
    relacao_.cancela();
    modelo_->recarrega();
    grade_->vaiPara(std::max(0, linhaEditores_));
    mostraLinha(grade_->linhaAtual());
    modoConsulta();
}

void TFSagresUnidade::modoConsulta()
{
    // Cleared before ModoConsulta, so later row changes no longer write back.
    editando_ = false;
    ModoConsulta(this);
    grade_->setFocus();
}

void TFSagresUnidade::modoEdicao()
{
    editando_ = true;
    ModoEdicao(this);
}

void TFSagresUnidade::keyPressEvent(QKeyEvent* event)
{
    // Esc leaves edit state discarding the changes, and closes the window from browse state.
    if (event->key() == Qt::Key_Escape && editando_) {
        BitCancelarClick();
        return;
    }
    // Every other key, and Esc in browse state, goes to QDialog, which rejects the dialog on Esc.
    QDialog::keyPressEvent(event);
}
