/*
 * Builds a framed panel, hidden at first, that lists the export items as checkable lines. Each
 * line carries its item number in Qt::UserRole. item() addresses lines by number, and marcados()
 * reads back the numbers of the checked lines. abre() centres, shows and raises the panel, and the
 * close button only hides it. The mark-all button gets no connection here.
 */
#include "PainelSelecaoArquivos.h"

#include "BotaoJanela.h"

#include "export/ExportItems.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

PainelSelecaoArquivos::PainelSelecaoArquivos(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnselecao"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);

    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("checklistarq"));
    for (const ExportItem& item : exportItems()) {
        auto* entry = new QListWidgetItem(item.caption, lista_);
        // marcados() returns this number, not the row.
        entry->setData(Qt::UserRole, item.number);
        entry->setCheckState(Qt::Unchecked);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    }

    btnMarcaTodos_ = botaoJanela(this, QStringLiteral("BtnMarcaTodos"), QStringLiteral("Marcar Todos"));
    btnDesmarcaTodos_ = botaoJanela(this, QStringLiteral("BtnDesmarcaTodos"), QStringLiteral("Desmarcar Todos"));
    btnFecharSelecao_ = botaoJanela(this, QStringLiteral("BtnFecharSelecao"), QStringLiteral("Fechar Seleção"));
    connect(btnDesmarcaTodos_, &QPushButton::clicked, this, &PainelSelecaoArquivos::desmarcaTodos);
    connect(btnFecharSelecao_, &QPushButton::clicked, this, &QWidget::hide);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnMarcaTodos_);
    botoes->addWidget(btnDesmarcaTodos_);
    botoes->addWidget(btnFecharSelecao_);
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Arquivos a Gerar"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    layout->addWidget(titulo);
    layout->addWidget(lista_, 1);
    layout->addLayout(botoes);
    // Stays hidden until abre().
    hide();
}

QListWidgetItem* PainelSelecaoArquivos::item(int number) const
{
    // Takes item numbers as running 1, 2, 3 in list order, so number 3 is row 2. Zero, negatives
    // or a number past the count give nullptr.
    return number >= 1 && number <= lista_->count() ? lista_->item(number - 1) : nullptr;
}

void PainelSelecaoArquivos::marca(const QSet<int>& itens, bool marcado)
{
    for (int number : itens) {
        // Numbers with no line are skipped.
        if (QListWidgetItem* entry = item(number))
            entry->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
}

void PainelSelecaoArquivos::desmarcaTodos()
{
    for (int row = 0; row < lista_->count(); ++row)
        lista_->item(row)->setCheckState(Qt::Unchecked);
}

QSet<int> PainelSelecaoArquivos::marcados() const
{
    QSet<int> itens;
    for (int row = 0; row < lista_->count(); ++row)
        if (lista_->item(row)->checkState() == Qt::Checked)
            itens.insert(lista_->item(row)->data(Qt::UserRole).toInt());
    return itens;
}

void PainelSelecaoArquivos::abre()
{
    posiciona();
    show();
    raise();
    lista_->setFocus();
}

void PainelSelecaoArquivos::posiciona()
{
    const QWidget* janela = parentWidget();
    // The panel is at most 420x640 and 20 pixels smaller than the window when the window is
    // smaller. In a 300x500 window it is 280x480, placed at (10, 10).
    const QSize tamanho(std::min(janela->width() - 20, 420), std::min(janela->height() - 20, 640));
    setGeometry(QRect(QPoint((janela->width() - tamanho.width()) / 2, (janela->height() - tamanho.height()) / 2),
                      tamanho));
}
