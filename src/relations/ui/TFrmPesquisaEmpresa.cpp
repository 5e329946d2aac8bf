/*
 * Loads the rows of TABEMPRESA into a read-only grid, ordered by NOME, and lets the user pick one
 * row. The constructor only builds and wires the widgets: Ok and a double click accept the dialog,
 * and Voltar rejects it. The first showEvent calls abre, which reads the rows through a read-only
 * transaction and reports any exception instead of letting it escape. EMPRESA, NOME and CODAUDESP
 * read the text of the current row through valor, so they give empty strings when no row is
 * current.
 */
#include "TFrmPesquisaEmpresa.h"

#include "core/db/Transaction.h"
#include "session/Tdm.h"
#include "widgets/TfrmAppException.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Grid column indexes. ColumnCount sizes the table, and the order must match the header labels and
// the setItem calls in abre.
enum Column { Empresa, Nome, Codaudesp, ColumnCount };

} // namespace

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(Tdm& dm, QWidget* parent)
    : QDialog(parent),
      dm_(dm),
      grid_(new QTableWidget(0, ColumnCount, this)),
      btnOk_(new QPushButton(QStringLiteral("&Ok"), this)),
      btnVoltar_(new QPushButton(QStringLiteral("&Voltar"), this))
{
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    resize(560, 420);

    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("SAGRES")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    // NOME takes the width left over, so only the two code columns need fixed widths.
    grid_->horizontalHeader()->setSectionResizeMode(Nome, QHeaderView::Stretch);
    grid_->setColumnWidth(Empresa, 70);
    grid_->setColumnWidth(Codaudesp, 80);
    grid_->setAlternatingRowColors(true);
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Base, QColor(239, 239, 230));
    palette.setColor(QPalette::AlternateBase, QColor(247, 247, 239));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(247, 222, 156));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    grid_->setPalette(palette);
    // A double click accepts the dialog; the accessors then read whichever row is current at that
    // moment.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });

    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    btnVoltar_->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar_->setAutoDefault(false);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnVoltar_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnVoltar_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show loads the list. Showing the dialog again keeps the rows and the current
    // row.
    if (aberto_)
        return;
    try {
        abre();
    } catch (...) {
        reportaExcecao(std::current_exception());
    }
}

void TFrmPesquisaEmpresa::abre()
{
    // The flag is set before the query runs, so a load that throws is not retried on a later show.
    // A direct call to abre also stops the first show from loading a second time.
    aberto_ = true;
    grid_->setRowCount(0);
    db::Transaction tr(dm_.Conexao(), db::Transaction::Mode::ReadOnly);
    db::ResultSet rs = tr.query(QStringLiteral("select EMPRESA, NOME, CODAUDESP, TIPO\nfrom TABEMPRESA \norder by NOME"));
    while (rs.next()) {
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        auto* empresa = new QTableWidgetItem(rs["EMPRESA"].asTrimmed());
        empresa->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, Empresa, empresa);
        grid_->setItem(row, Nome, new QTableWidgetItem(rs["NOME"].asTrimmed()));
        auto* codaudesp = new QTableWidgetItem(rs["CODAUDESP"].asTrimmed());
        codaudesp->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, Codaudesp, codaudesp);
    }
    // The commit is reached only when every row was read without an exception.
    tr.commit();
    // Selecting the first row lets Ok without a click return the first name in alphabetical order.
    // An empty table leaves no current row, and every accessor then returns an empty string.
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(0, Empresa);
}

QString TFrmPesquisaEmpresa::valor(int column) const
{
    const int row = grid_->currentRow();
    if (row < 0)
        return {};
    const QTableWidgetItem* item = grid_->item(row, column);
    // A missing cell item gives an empty string rather than a null dereference.
    return item ? item->text() : QString();
}

QString TFrmPesquisaEmpresa::EMPRESA() const
{
    return valor(Empresa);
}

QString TFrmPesquisaEmpresa::NOME() const
{
    return valor(Nome);
}

QString TFrmPesquisaEmpresa::CODAUDESP() const
{
    return valor(Codaudesp);
}
