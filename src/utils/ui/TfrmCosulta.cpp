/*
 * Runs the caller's ConsultaCadastro on a connection and shows every column of the result in a
 * read-only grid, where the user picks one row. On each program-driven show the full list is
 * opened. Pesquisar, or Enter in the box, replaces the result with the search for the box's text.
 * The dialog keeps the shown DataSet in resultado_. After the dialog closes, chaveEscolhida reads
 * the key column of the grid's current row from it.
 */
#include "TfrmCosulta.h"

#include "widgets/CoresGrade.h"
#include "widgets/DataSetModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

TfrmCosulta::TfrmCosulta(db::Connection& conexao, ConsultaCadastro consulta, QWidget* parent)
    : QDialog(parent),
      conexao_(conexao),
      consulta_(std::move(consulta)),
      model_(new DataSetModel(this)),
      ed_(new QLineEdit(this)),
      btnPesquisar_(new QPushButton(QStringLiteral("Pesquisar"), this)),
      grid_(new QTableView(this)),
      btnOk_(new QPushButton(QStringLiteral("&OK"), this)),
      btnCancela_(new QPushButton(QStringLiteral("&Cancela"), this))
{
    setObjectName(QStringLiteral("frmCosulta"));
    setWindowTitle(QStringLiteral("Cosulta ..."));
    resize(640, 420);

    ed_->setObjectName(QStringLiteral("ED"));
    ed_->setMaxLength(kTamanhoTextoDigitado);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    AplicaCoresGrade(grid_);

    btnPesquisar_->setAutoDefault(false);
    // OK is the default button, while Pesquisar is kept out of the default handling.
    btnOk_->setDefault(true);
    connect(btnPesquisar_, &QPushButton::clicked, this, &TfrmCosulta::btnPesquisarClick);
    connect(ed_, &QLineEdit::returnPressed, this, &TfrmCosulta::btnPesquisarClick);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancela_, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click makes that row current and accepts, just as "&OK" does.
    connect(grid_, &QTableView::doubleClicked, this, &QDialog::accept);

    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(ed_, 1);
    pesquisa->addWidget(btnPesquisar_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk_);
    botoes->addWidget(btnCancela_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pesquisa);
    layout->addWidget(grid_, 1);
    layout->addLayout(botoes);
}

void TfrmCosulta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as restoring a minimised window, do not run the query again.
    if (!event->spontaneous())
        mostra(consulta_.abre(conexao_));
}

void TfrmCosulta::btnPesquisarClick()
{
    mostra(consulta_.pesquisa(conexao_, ed_->text()));
}

void TfrmCosulta::mostra(db::DataSet dados)
{
    // The model keeps the address of resultado_, so the new rows are moved into it before the
    // model is pointed at it again.
    resultado_ = std::move(dados);
    // Every column of the result, as the statement names it.
    QList<DataSetModel::Coluna> colunas;
    for (const db::FieldDef& field : resultado_.fields())
        colunas.append({field.name, field.name});
    model_->setDataSet(&resultado_, colunas);
    // The first row is selected so that OK returns a key at once. An empty result leaves no
    // current row, and chaveEscolhida then returns empty.
    if (resultado_.rowCount() > 0)
        grid_->selectRow(0);
}

QString TfrmCosulta::chaveEscolhida() const
{
    const QModelIndex atual = grid_->currentIndex();
    // Returns empty when there is no current row, or when the result has no column named by
    // consulta_.chave.
    if (!atual.isValid() || resultado_.fieldIndex(consulta_.chave) < 0)
        return {};
    return resultado_.value(atual.row(), consulta_.chave).toString();
}
