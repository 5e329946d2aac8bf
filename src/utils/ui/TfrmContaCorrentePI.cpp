/*
 * Shows the bank accounts held by ContasCorrentes in an editable grid, where the user sets the
 * date from which each account is exported to SAGRES. The date can be set per row or for all rows
 * at once. The dialog owns a ContasCorrentes built over the session and a DataSetModel bound to
 * its cdsConta dataset. Every action first changes contas_ and then calls recarrega, so the grid
 * shows the changed rows. On each program-driven show, the entity list is refilled and the
 * accounts are loaded. Aplicar reloads the accounts for the chosen entity, Alterar Todas stamps
 * one date on every row, Salvar commits, and Voltar or closing the window discards.
 */
#include "TfrmContaCorrentePI.h"

#include "PartesJanela.h"
#include "session/Tdm.h"
#include "widgets/DataSetModel.h"
#include "widgets/GradeDados.h"
#include "widgets/MostraMensagem.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Grid widths in characters, in the order of the columns.
const QList<std::pair<DataSetModel::Coluna, int>> kColunas = {
    {{QStringLiteral("DATA"), QStringLiteral("DT_INSERIR"), true}, 12},
    {{QStringLiteral("CONTA"), QStringLiteral("CONTA"), true}, 9},
    {{QStringLiteral("BC"), QStringLiteral("BANCO"), true}, 3},
    {{QStringLiteral("AG"), QStringLiteral("AGENCIA"), true}, 8},
    {{QStringLiteral("TITULO"), QStringLiteral("RECUR"), true}, 16},
    {{QStringLiteral("PLANO"), QStringLiteral("BALCO"), true}, 6},
    {{QStringLiteral("EP"), QStringLiteral("EMPRESA"), true}, 2},
    {{QStringLiteral("ENTIDADE"), QStringLiteral("NOME"), false}, 41},
};

} // namespace

// contas_ is declared before model_, so it is already built when the model is pointed at its
// dataset below.
TfrmContaCorrentePI::TfrmContaCorrentePI(Tdm& dm, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      contas_(dm),
      model_(new DataSetModel(this)),
      cboEnt_(new QComboBox(this)),
      evDateEdit1_(new QDateEdit(this)),
      grid_(new GradeDados(this)),
      bitAplicar_(new QPushButton(QStringLiteral("Aplicar"), this)),
      bitAlterar_(new QPushButton(QStringLiteral("Alterar Todas"), this)),
      btnOk_(new QPushButton(QStringLiteral("&Salvar"), this)),
      btnCancelar_(new QPushButton(QStringLiteral("&Voltar"), this))
{
    setObjectName(QStringLiteral("frmContaCorrentePI"));
    setWindowTitle(QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"));
    resize(980, 560);

    // The model's columns are taken from kColunas in order, so grid column c is kColunas[c], and
    // the width loop below relies on that.
    QList<DataSetModel::Coluna> colunas;
    for (const auto& coluna : kColunas)
        colunas.append(coluna.first);
    model_->setDataSet(&contas_.cdsConta(), colunas);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    // This window's own colours: odd records, even ones, a missing date in red, the selection.
    grid_->setCor([this](const QModelIndex& index, bool selecionada) {
        if (selecionada)
            return QColor(255, 182, 108);
        // Column 0 is DATA (DT_INSERIR), so only that cell turns red when the date is null.
        if (index.column() == 0 && contas_.cdsConta().value(index.row(), QStringLiteral("DT_INSERIR")).isNull())
            return QColor(255, 128, 128);
        return index.row() % 2 == 0 ? QColor(218, 218, 197) : QColor(249, 249, 247);
    });
    // Each width is its character count plus two, times the advance of '0'. With a 7-pixel digit,
    // DATA (12) gets 14 × 7 = 98 pixels.
    const int caractere = grid_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < kColunas.size(); ++c)
        grid_->setColumnWidth(c, (kColunas.at(c).second + 2) * caractere);

    cboEnt_->setObjectName(QStringLiteral("cboEnt"));
    evDateEdit1_->setObjectName(QStringLiteral("EvDateEdit1"));
    evDateEdit1_->setCalendarPopup(true);
    evDateEdit1_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The lowest date stands for "no date": the box starts empty.
    evDateEdit1_->setSpecialValueText(QStringLiteral(" "));
    // The minimum date shows as the blank special text, and BitAlterarClick reads it back as a
    // null date.
    evDateEdit1_->setDate(evDateEdit1_->minimumDate());
    bitAplicar_->setObjectName(QStringLiteral("BitAplicar"));
    bitAlterar_->setObjectName(QStringLiteral("BitAlterar"));
    btnOk_->setObjectName(QStringLiteral("btnOK"));
    btnCancelar_->setObjectName(QStringLiteral("btncancelar"));
    // No button takes Enter by default, so confirming a grid edit or the date box does not save or
    // close the dialog.
    for (QPushButton* b : {bitAplicar_, bitAlterar_, btnOk_, btnCancelar_})
        b->setAutoDefault(false);
    connect(bitAplicar_, &QPushButton::clicked, this, &TfrmContaCorrentePI::BitAplicarClick);
    connect(bitAlterar_, &QPushButton::clicked, this, &TfrmContaCorrentePI::BitAlterarClick);
    connect(btnOk_, &QPushButton::clicked, this, &TfrmContaCorrentePI::btnOKClick);
    connect(btnCancelar_, &QPushButton::clicked, this, &TfrmContaCorrentePI::btncancelarClick);

    auto* grupoEntidade = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    auto* entidade = new QHBoxLayout(grupoEntidade);
    entidade->addWidget(cboEnt_, 1);
    entidade->addWidget(bitAplicar_);

    auto* grupoData = new QVBoxLayout;
    grupoData->addWidget(new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), this));
    auto* data = new QHBoxLayout;
    data->addWidget(evDateEdit1_);
    data->addWidget(bitAlterar_);
    data->addStretch();
    grupoData->addLayout(data);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grupoEntidade, 1);
    topo->addLayout(grupoData);

    auto* barra = new QHBoxLayout;
    barra->addWidget(criaBotaoAjuda(QStringLiteral("::/IDH_Topic1790.htm"), this));
    // The text keeps '\r' breaks, which are turned into '\n' so the label wraps where intended.
    barra->addWidget(new QLabel(QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\r"
                                               "Deseja que Conta seja Exportada para o SAGRES.")
                                    .replace(QLatin1Char('\r'), QLatin1Char('\n')),
                                this));
    barra->addStretch();
    barra->addWidget(btnOk_);
    barra->addWidget(btnCancelar_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criaPainelTitulo(QStringLiteral("   Relação de Contas Corrente"), this));
    layout->addLayout(topo);
    layout->addWidget(grid_, 1);
    layout->addLayout(barra);
}

// Spontaneous show events come from the window system, such as restoring a minimised window. Only
// a show the program asks for reloads the data and discards the current view.
void TfrmContaCorrentePI::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The list is refilled from contas_.entidades(), with each item carrying its code. The accounts
// are then loaded for code 0, whatever the list shows as selected. An entity's own accounts come
// only through Aplicar.
void TfrmContaCorrentePI::FormShow()
{
    cboEnt_->clear();
    for (const ContasCorrentes::Entidade& e : contas_.entidades())
        cboEnt_->addItem(e.texto, e.codigo);
    cboEnt_->setCurrentIndex(0);
    carrega(0);
}

void TfrmContaCorrentePI::carrega(qint64 empresa)
{
    // The data must be loaded before the model reloads; otherwise the grid would keep showing the
    // previous rows.
    contas_.carrega(empresa);
    model_->recarrega();
}

void TfrmContaCorrentePI::BitAplicarClick()
{
    // An index below zero happens only when the entity list is empty.
    if (cboEnt_->currentIndex() < 0) {
        MostraMensagem({QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma Entidade ..."),
                        UserMessage::Icon::Information},
                       this);
        return;
    }
    // The entity number travels with the item: codes of any length are read whole.
    carrega(cboEnt_->currentData().toLongLong());
}

void TfrmContaCorrentePI::BitAlterarClick()
{
    // The blank minimum date becomes a null QDate. contas_.alteraTodas decides whether the date is
    // acceptable; on refusal the grid is not reloaded and focus returns to the date box.
    const QDate data = evDateEdit1_->date() == evDateEdit1_->minimumDate() ? QDate() : evDateEdit1_->date();
    if (!contas_.alteraTodas(data)) {
        MostraMensagem({QStringLiteral("Atenção"), QStringLiteral("Data Inválida!"), UserMessage::Icon::Warning}, this);
        evDateEdit1_->setFocus();
        return;
    }
    model_->recarrega();
}

void TfrmContaCorrentePI::btnOKClick()
{
    // An open cell editor has already posted its value: it commits when the button takes the focus.
    const std::optional<UserMessage> falha = contas_.salva();
    // salva returns a message only on failure, and that message is shown as is. The dialog stays
    // open either way.
    if (falha) {
        MostraMensagem(*falha, this);
        return;
    }
    MostraMensagem({QStringLiteral("Atenção"), QStringLiteral("Informações Salvas Com Sucesso!"),
                    UserMessage::Icon::Information},
                   this);
}

void TfrmContaCorrentePI::btncancelarClick()
{
    // Voltar goes through reject, so the button, Esc and closing the window all take the same
    // discard path.
    reject();
}

void TfrmContaCorrentePI::reject()
{
    // Unsaved edits are dropped and the model is reloaded before closing, so the grid matches the
    // discarded state if the dialog is shown again.
    contas_.descarta();
    model_->recarrega();
    QDialog::reject();
}
