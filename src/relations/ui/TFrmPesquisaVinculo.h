#pragma once

#include "relations/ArvoreVinculos.h"

#include <QDialog>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

// "Pesquisa de Vínculos": picks one application linkage from a tree of groups and
// linkages. After "Ok" the caller reads VINGRUPO and VINCODIGO of the current row of the
// linkage list (cdsLocVinculo()).
class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaVinculo(db::Connection& conexao, QWidget* parent = nullptr);

    // Rebuilds the tree (also on show and when the check box changes).
    void CARREGA();

    ArvoreVinculos& cdsLocVinculo() { return arvore_; }
    QString VINGRUPO() const { return arvore_.VINGRUPO(); }
    QString VINCODIGO() const { return arvore_.VINCODIGO(); }
    QTreeWidget* arvore() const { return tree_; }
    QCheckBox* chkUsados() const { return chkUsados_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PEGA(QTreeWidgetItem* item);

    ArvoreVinculos arvore_;
    QTreeWidget* tree_;
    QCheckBox* chkUsados_;
};
