/*
 * Shows linkage groups and their linkages as a two-level tree built from ArvoreVinculos and lets
 * the user pick one linkage. CARREGA rebuilds the tree on every show and on each click of the
 * check box, passing its checked state to arvore_.carrega. Each leaf stores its group and code
 * under two item data roles. When the current item changes, PEGA hands a leaf's pair to
 * arvore_.pega, and the caller later reads VINGRUPO and VINCODIGO from arvore_. Enter, a double
 * click or Ok accept the dialog.
 */
#include "TFrmPesquisaVinculo.h"

#include "widgets/MostraMensagem.h"
#include "widgets/TfrmAppException.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Data roles of a leaf item: kGrupo holds its group and kCodigo holds its code. The two roles must
// stay distinct.
constexpr int kGrupo = Qt::UserRole;
constexpr int kCodigo = Qt::UserRole + 1;

// Enter on the tree presses "Ok".
class ArvoreEnter : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Return and Enter are consumed here and never reach the default tree handling. Every other
    // key passes on.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // When the top-level window is not a QDialog the cast gives null, and the key is
            // dropped without effect.
            if (auto* dialogo = qobject_cast<QDialog*>(window()))
                dialogo->accept();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

} // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(db::Connection& conexao, QWidget* parent)
    : QDialog(parent),
      arvore_(conexao),
      tree_(new ArvoreEnter(this)),
      chkUsados_(new QCheckBox(QStringLiteral("Só Vinculos com ficha ou conta"), this))
{
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral("Pesquisa de Vínculos"));
    resize(520, 560);

    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { background: rgb(247,222,156); color: black; }"));
    // This fires on every change of the current item, including keyboard moves, so the pick always
    // follows the cursor.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual) { PEGA(atual); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // A click on a group selects its first linkage.
        if (item && item->childCount() > 0)
            tree_->setCurrentItem(item->child(0));
    });

    chkUsados_->setObjectName(QStringLiteral("chkUsados"));
    // The box starts checked, so the first load asks only for linkages that have a record or an
    // account.
    chkUsados_->setChecked(true);
    // The clicked signal is not emitted by setChecked, so only a user click reloads the tree.
    connect(chkUsados_, &QCheckBox::clicked, this, &TFrmPesquisaVinculo::CARREGA);

    auto* btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto* btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(chkUsados_);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancela);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addLayout(botoes);
}

void TFrmPesquisaVinculo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The tree is rebuilt on every show, so the current item from an earlier opening is not kept.
    CARREGA();
}

void TFrmPesquisaVinculo::CARREGA()
{
    QList<ArvoreVinculos::Grupo> grupos;
    try {
        // When the load throws, the exception is reported and grupos stays empty, so the tree ends
        // up cleared.
        grupos = arvore_.carrega(chkUsados_->isChecked());
    } catch (...) {
        reportaExcecao(std::current_exception());
    }
    // Blocking signals while clearing and refilling stops currentItemChanged from reaching PEGA
    // with null, which would show the no-selection message, or with half-built items. The blocker
    // is released when the function returns.
    const QSignalBlocker bloqueio(tree_);
    tree_->clear();
    QFont fonteGrupo(QStringLiteral("Arial"));
    fonteGrupo.setBold(true);
    for (const ArvoreVinculos::Grupo& g : grupos) {
        // Group nodes carry no data roles; only the linkage leaves below them do.
        auto* noGrupo = new QTreeWidgetItem(tree_, {g.texto});
        noGrupo->setFont(0, fonteGrupo);
        noGrupo->setForeground(0, Qt::white);
        noGrupo->setBackground(0, QColor(51, 98, 115));
        for (const ArvoreVinculos::Vinculo& v : g.vinculos) {
            auto* no = new QTreeWidgetItem(noGrupo, {v.texto});
            no->setData(0, kGrupo, v.vingrupo);
            no->setData(0, kCodigo, v.vincodigo);
        }
    }
    tree_->expandAll();
    tree_->setFocus();
}

void TFrmPesquisaVinculo::PEGA(QTreeWidgetItem* item)
{
    if (!item) {
        MostraMensagem({QStringLiteral("Atenção"), ArvoreVinculos::mensagemSemSelecao(), UserMessage::Icon::Information});
        tree_->setFocus();
        return;
    }
    // Only childless items are passed to pega. A group with no linkages is childless too, so it
    // passes through with two empty strings.
    if (item->childCount() == 0)
        arvore_.pega(item->data(0, kGrupo).toString(), item->data(0, kCodigo).toString());
}
