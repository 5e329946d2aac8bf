#pragma once

#include "relations/PesquisaEntidades.h"

#include <QDialog>

class DataSetModel;
class GradeDados;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;
namespace db {
class Connection;
}

// "Pesquisa Entidade Contábil": entities found by code, by the start of their name or by
// pieces of it. "&OK", a double click or Enter in the grid closes with Accepted and the
// chosen row current; "&Voltar" or Esc with Rejected. The caller reads CODLO (the entity
// number) and NOME.
class TFrmPesqUnidadeOrc : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesqUnidadeOrc(db::Connection& conexao, QWidget* parent = nullptr);

    void btnPesquisarClick();
    PesquisaEntidades::Opcao opcao() const;

    QString CODLO() const;
    QString NOME() const;

    GradeDados* DBGrid1() const { return grade_; }
    QPushButton* btnOK() const { return btnOK_; }
    QString statusRegistro() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString valor(const QString& campo) const;
    void atualizaStatus();
    void navega(int row);

    db::Connection& conexao_;
    db::DataSet lista_;
    DataSetModel* modelo_;
    GradeDados* grade_;
    QRadioButton* rbCodigo_;
    QRadioButton* rbComeca_;
    QRadioButton* rbContem_;
    QLineEdit* edPesquisa_;
    QPushButton* btnOK_;
    QStatusBar* status_;
};
